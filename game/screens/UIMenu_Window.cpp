/*
 * Runs the menu between levels. Both start buttons lead through OnStartClicked, which may first
 * offer a video for free revives; every accepted way ends in StartLevelInternal, which closes the
 * menu once the game has really started. Each opening registers for the video's result, picks the
 * start button, redraws the map from the record level and sends the markers to the current
 * position, where they twinkle until replaced. Closing pauses those animations and gives the
 * registration back. The language drop-down is filled once on attach and matched by option text,
 * not by index.
 */
#include "game/screens/UIMenu_Window.h"

#include <algorithm>

#include "engine/anim/TransformTweens.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/HostError.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "game/ads/ADManager.h"
#include "game/ads/AdResult.h"
#include "game/ads/GifADManager.h"
#include "game/ads/GifImage.h"
#include "game/audio/AudioManager.h"
#include "game/core/CoreUtils.h"
#include "game/core/ObjectExtensions.h"
#include "game/data/TextUtility.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/GameUtility.h"
#include "game/screens/ScreenControls.h"
#include "game/screens/UIWidgetVit.h"
#include "game/ui/TextExt.h"
#include "game/ui/UIUtility.h"

namespace upright {

UPRIGHT_COMPONENT(UIMenu_Window);

namespace {
constexpr std::string_view WINDOW = "UIMenu_Window";

void ShowNoVideoTip() {
    UIUtility::Instance()->ShowTips(TextUtility::GetText(UIMenu_Window::TEXT_NO_VIDEO));
}
} // namespace

// The texts are keys as well as labels: InitLanguageOptions puts them into the drop-down, and both
// the preselection and the change handler find a language by comparing them. Built on the first
// call and shared by reference afterwards.
const std::vector<std::pair<std::string, SystemLanguage>>& UIMenu_Window::LanguageMap() {
    static const std::vector<std::pair<std::string, SystemLanguage>> map = {
        {"简体中文", SystemLanguage::ChineseSimplified},
        {"繁体中文", SystemLanguage::ChineseTraditional},
        {"English", SystemLanguage::English},
    };
    return map;
}

void UIMenu_Window::OnAttach() {
    imgFocusBottom = engine::Ref<engine::Transform>(GetTrans("imgFocusBottom"));
    imgFocusTop = engine::Ref<engine::Transform>(GetTrans("imgFocusTop"));
    m_foucusTrans = {imgFocusBottom, imgFocusTop};
    // Start and next level share one handler; OnOpenWindow shows just one of the two buttons,
    // depending on whether the last level was won.
    AddClick(WINDOW, "btnStart", GetTrans("btnStart"),
             engine::Delegate<void()>(this, &UIMenu_Window::OnStartClicked));
    AddClick(WINDOW, "btnNextLevel", GetTrans("btnNextLevel"),
             engine::Delegate<void()>(this, &UIMenu_Window::OnStartClicked));
    AddClick(WINDOW, "btnMute", GetTrans("btnMute"),
             engine::Delegate<void()>(this, &UIMenu_Window::OnMuteClicked));
    AddClick(WINDOW, "btnVibrate", GetTrans("btnVibrate"),
             engine::Delegate<void()>(this, &UIMenu_Window::OnVibrateClicked));
    // Both slots use the same handler, which reads its link from the GifAd node and not from the
    // slot pressed.
    for (const char* slot : {"HGifAdImg", "VGifAdImg"}) {
        AddPress(WINDOW, slot, GetTrans(slot), UIPointerListner::Handler(this, &UIMenu_Window::OnClickGifAd));
    }
    // The button is shown and wired only for this one app ID; for others this code leaves it
    // untouched.
    if (CoreUtils::AppID() == PRIVACY_APP_ID) {
        SetActive(GetTrans("btnPrivacy"), true);
        AddClick(WINDOW, "btnPrivacy", GetTrans("btnPrivacy"),
                 engine::Delegate<void()>(this, &UIMenu_Window::OnClickPrivacy));
    }
    InitLanguageOptions();
    AttachControllerOnWidget<UIWidgetVit>(GetTrans("Widget_Vit"));
}

void UIMenu_Window::OnOpenWindow() {
    UIWindow::OnOpenWindow();
    // Takes up the animations that OnCloseWindow paused. ShowCurPosTarget below then replaces the
    // marker move when it finds its target, while the old twinkle goes on until the new move
    // completes.
    m_focusTweenSeq.Play();
    m_twinkleFocus.Play();
    GameManager::Instance()->RegisterAdCallBack(
        Config::START_FREE_REWARD, GameManager::AdCallback(this, &UIMenu_Window::OnStartFreeRewardAd));
    SetLanguageDefaultCheck();
    const bool won = GameManager::Instance()->m_GameState == GameState::Win;
    SetActive(GetTrans("btnStart"), !won);
    SetActive(GetTrans("btnNextLevel"), won);
    ShowCurPosTarget();
    RefreshSettingStatus();
    // The cross-promotion slots stay hidden until a GIF list fills them.
    if (engine::Transform* slot = GetTrans("GifAd")) {
        if (GifImage* gif = slot->GetGameObject().GetComponent<GifImage>()) {
            GifADManager::OpenGifAd(*gif);
        }
    }
}

void UIMenu_Window::OnCloseWindow() {
    UIWindow::OnCloseWindow();
    // The markers (their move, then their endless twinkle) hold while the menu is hidden, a whole level:
    // nobody sees them.
    m_focusTweenSeq.Pause();
    m_twinkleFocus.Pause();
    // Must name the same ad, object and method as the registration in OnOpenWindow. From here on a
    // video result no longer reaches the menu and cannot start a level from it.
    GameManager::Instance()->UnRegisterAdCallBack(
        Config::START_FREE_REWARD, GameManager::AdCallback(this, &UIMenu_Window::OnStartFreeRewardAd));
}

void UIMenu_Window::OnRefreshWindow() {
    RefreshSettingStatus();
}

void UIMenu_Window::RefreshSettingStatus() {
    // With no audio manager the button shows the unmuted picture.
    const bool muted = AudioManager::Instance() != nullptr && AudioManager::Instance()->Mute();
    SetSpriteOf(GetTrans("btnMute"), muted ? SPRITE_MUTE_ON : SPRITE_MUTE_OFF);
    SetSpriteOf(GetTrans("btnVibrate"),
                GameDataManager::Instance()->Vibrate() ? SPRITE_VIBRA_ON : SPRITE_VIBRA_OFF);
}

void UIMenu_Window::OnMuteClicked() {
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr) {
        return;
    }
    const bool muted = !audio->Mute();
    audio->SetMute(muted);
    SetSpriteOf(GetTrans("btnMute"), muted ? SPRITE_MUTE_ON : SPRITE_MUTE_OFF);
}

void UIMenu_Window::OnVibrateClicked() {
    GameDataManager& data = *GameDataManager::Instance();
    const bool on = !data.Vibrate();
    data.SetVibrate(on);
    SetSpriteOf(GetTrans("btnVibrate"), on ? SPRITE_VIBRA_ON : SPRITE_VIBRA_OFF);
}

// Without an offer the level starts at once. Otherwise the first answer opens the video, whose
// outcome comes back through OnStartFreeRewardAd, and the second starts the level without extra
// revives. The first callback uses nothing of the window; the second does, so it checks that the
// window still exists.
void UIMenu_Window::OnStartClicked() {
    if (!GameUtility::ShouldTipStartFreeAwardAd()) {
        StartLevelInternal();
        return;
    }
    UIUtility::Instance()->ShowPrompt(
        TextUtility::GetTextAndFormat(TEXT_START_OFFER, GameUtility::AddedReviveAtStart()),
        [] { GameManager::Instance()->OpenVideoAd(Config::START_FREE_REWARD); },
        [ref = engine::Ref<UIMenu_Window>(this)] {
            if (ref) {
                ref->StartLevelInternal();
            }
        });
}

// A video that fails or is not available only shows a tip, and the menu stays open for another
// try. A video closed without success changes nothing at all.
void UIMenu_Window::OnStartFreeRewardAd(const AdResult& result) {
    if (result.state == AdState::Error || result.state == AdState::NoAD) {
        ShowNoVideoTip();
    } else if (result.state == AdState::Close && ADManager::IsVideoAdSuccess(result.adName)) {
        GameDataManager& data = *GameDataManager::Instance();
        // The revives are stored before the level starts, so the new level already finds them.
        // With 1 left and 2 added, the stored number becomes 3. The amount is asked for again
        // here, by the same call that filled in the offer text.
        data.SetFreeReviveNum(data.FreeReviveNum() + GameUtility::AddedReviveAtStart());
        StartLevelInternal();
    }
}

// When every level is done, the player is asked first; agreeing clears the data and comes back
// here. ClearData must make IsGameComplete false, or the same prompt would return. The data is
// cleared even if the window has gone by then; only the restart depends on it.
void UIMenu_Window::StartLevelInternal() {
    if (GameDataManager::Instance()->IsGameComplete()) {
        UIUtility::Instance()->ShowPrompt(TextUtility::GetText(TEXT_GAME_COMPLETE),
                                          [ref = engine::Ref<UIMenu_Window>(this)] {
                                              GameManager::Instance()->ClearData();
                                              if (ref) {
                                                  ref->StartLevelInternal();
                                              }
                                          });
        return;
    }
    // When the game refuses to start, the menu stays open.
    if (GameManager::Instance()->StartGame()) {
        Close();
    }
}

// Colours the map and places the markers. The pictures are looked up by name under MiniMap:
// position 0 is the child "0", position 1 the child "1" and so on. A child that is missing or has
// no image is passed over.
void UIMenu_Window::ShowCurPosTarget() {
    m_miniMapTran = engine::Ref<engine::Transform>(GetTrans("MiniMap"));
    if (!m_miniMapTran) {
        LogMissingControl(WINDOW, "MiniMap");
        return;
    }
    GameDataManager& data = *GameDataManager::Instance();
    const int record = data.CurRecordLevel();
    const int count = static_cast<int>(Config::LevelPosConfig().size());
    // Whole-number division gives the furthest position reached. If the interval were 10, a record
    // of 25 would give 2: positions 0 to 2 keep their colour and those from 3 on turn grey. The
    // cap at count still leaves the whole row coloured.
    const int reached = std::min(record / Config::BOSS_APPERENCE_INTERVAL, count);
    auto image = [&](int pos) {
        return ComponentOf<engine::Image>(GetTrans(m_miniMapTran.Get(), std::to_string(pos)));
    };
    for (int pos = 0; pos < count; ++pos) {
        // The boss picture does not follow the row; it is coloured below, by its own level
        // threshold.
        if (pos == Config::BOSS_POS) {
            continue;
        }
        if (engine::Image* mapImage = image(pos)) {
            ObjectExtensions::SetGray(*mapImage, pos > reached);
        }
    }
    if (engine::Image* boss = image(Config::BOSS_POS)) {
        ObjectExtensions::SetGray(*boss, record < Config::BOSS_APPERENCE_LEVEL);
    }
    const int current = GameUtility::GetPosByLevel(record);
    if (engine::Transform* target = GetTrans(m_miniMapTran.Get(), std::to_string(current))) {
        // The target's local position is used as it is, so the markers have to share the
        // coordinate space of the map's children.
        FocusOnPos(target->LocalPosition());
    }
}

// Both markers start at the origin at full size and run to opposite sides of the target. For a
// target at (100, 200) the top one ends at (148, 248) and the bottom one at (52, 152). All four
// tweens are joined, so they run together: the shrinking ends after 1 s, the move after 2 s, and
// only then does the twinkle begin.
void UIMenu_Window::FocusOnPos(engine::Vector3 pos) {
    if (!imgFocusTop || !imgFocusBottom) {
        return;
    }
    // An earlier move still under way would pull the same transforms towards its own target.
    m_focusTweenSeq.Kill();
    engine::Transform& top = *imgFocusTop;
    engine::Transform& bottom = *imgFocusBottom;
    top.SetLocalPosition(engine::Vector3(0, 0, 0));
    bottom.SetLocalPosition(engine::Vector3(0, 0, 0));
    top.SetLocalScale(engine::Vector3(1, 1, 1));
    // The bottom marker is the top one mirrored through its centre. Its scale stays negative to
    // the end, from -1 to -0.3; a positive target would take it through zero and flip it over.
    bottom.SetLocalScale(engine::Vector3(-1, -1, -1));
    m_focusTweenSeq = engine::Sequence::Create();
    m_focusTweenSeq
        .Join(
            engine::DoLocalMove(top, pos + FocusOffset, FOCUS_MOVE_DURATION).SetEase(engine::Ease::OutBounce))
        .Join(engine::DoScale(top, FOCUS_SCALE, FOCUS_SCALE_DURATION))
        .Join(engine::DoLocalMove(bottom, pos - FocusOffset, FOCUS_MOVE_DURATION)
                  .SetEase(engine::Ease::OutBounce))
        .Join(engine::DoScale(bottom, -FOCUS_SCALE, FOCUS_SCALE_DURATION));
    m_focusTweenSeq.SetTarget(this);
    m_focusTweenSeq.OnComplete([ref = engine::Ref<UIMenu_Window>(this)] {
        if (ref) {
            ref->TwinkleFocus(ref->m_foucusTrans);
        }
    });
}

// Replaces the previous twinkle, which never ends by itself. Each marker goes from its own colour
// at 0.6 alpha to solid red; one without an image is left out.
void UIMenu_Window::TwinkleFocus(const std::array<engine::Ref<engine::Transform>, 2>& trans) {
    m_twinkleFocus.Kill();
    m_twinkleFocus = engine::Sequence::Create();
    for (const engine::Ref<engine::Transform>& marker : trans) {
        auto* image = marker ? ComponentOf<engine::Image>(marker.Get()) : nullptr;
        if (image == nullptr) {
            continue;
        }
        const engine::Color colour = image->GetColor();
        image->SetColor(engine::Color(colour.r, colour.g, colour.b, TWINKLE_ALPHA));
        m_twinkleFocus.Join(engine::DoColor(*image, engine::Color(1, 0, 0, 1), TWINKLE_DURATION));
    }
    m_twinkleFocus.SetTarget(this);
    // Loops without end, forwards then backwards: 1.5 s to red and 1.5 s back, so 3 s for a full
    // cycle.
    m_twinkleFocus.SetLoops(-1, engine::LoopType::Yoyo);
}

// Runs once, from OnAttach, so options and listener are not added again at each opening.
void UIMenu_Window::InitLanguageOptions() {
    m_language = engine::Ref<engine::Dropdown>(ComponentOf<engine::Dropdown>(GetTrans("Language")));
    if (!m_language) {
        LogMissingControl(WINDOW, "Language");
        return;
    }
    std::vector<std::string> texts;
    for (const auto& [text, language] : LanguageMap()) {
        texts.push_back(text);
    }
    m_language->AddOptions(texts);
    m_language->OnValueChanged().AddListener(
        engine::Delegate<void(int)>(this, &UIMenu_Window::OnLangeugeChange));
}

// Shows the saved language in the drop-down. A language that is not in LanguageMap leaves the
// selection alone.
void UIMenu_Window::SetLanguageDefaultCheck() {
    if (!m_language) {
        return;
    }
    const SystemLanguage current = GameDataManager::Instance()->GetSystemLanguage();
    for (const auto& [text, language] : LanguageMap()) {
        if (language != current) {
            continue;
        }
        const std::vector<std::string> options = m_language->OptionTexts();
        // Searched from the end, so if two options carry the same text the later one is selected.
        for (int i = static_cast<int>(options.size()) - 1; i >= 0; --i) {
            if (options[static_cast<std::size_t>(i)] == text) {
                // Set silently: this mirrors the stored setting and is not a choice by the player,
                // so OnLangeugeChange must not run.
                m_language->SetValueWithoutNotify(i);
                break;
            }
        }
        return;
    }
}

// The index is turned into the option's text and the text into a language, so the drop-down may
// hold other options or another order than LanguageMap. An index out of range, an unknown text or
// the language already in use ends here without saving or redrawing.
void UIMenu_Window::OnLangeugeChange(int index) {
    if (!m_language) {
        return;
    }
    const std::vector<std::string> options = m_language->OptionTexts();
    if (index < 0 || index >= static_cast<int>(options.size())) {
        return;
    }
    const auto& map = LanguageMap();
    const auto entry = std::find_if(map.begin(), map.end(), [&](const auto& item) {
        return item.first == options[static_cast<std::size_t>(index)];
    });
    if (entry == map.end() || entry->second == GameDataManager::Instance()->GetSystemLanguage()) {
        return;
    }
    GameDataManager::Instance()->SetSystemLanguage(entry->second);
    // The new language has to be stored first, as the texts are refreshed from it. Only texts
    // under this window are refreshed here.
    for (TextExt* text : GetGameObject().GetComponentsInChildren<TextExt>(true)) {
        text->Refresh();
    }
}

// A link in the shown GIF's configuration takes precedence over the one given to SetGifLink. The
// checks run in order, object, key, string, because reading a missing key or a value of another
// type from the JSON would fail.
void UIMenu_Window::OnClickGifAd(engine::GameObject*) {
    std::string link = m_gifLink;
    if (engine::Transform* slot = GetTrans("GifAd")) {
        const GifImage* gif = slot->GetGameObject().GetComponent<GifImage>();
        if (gif != nullptr && gif->Config().is_object() && gif->Config().contains("linkUrl") &&
            gif->Config()["linkUrl"].is_string()) {
            link = gif->Config()["linkUrl"].get<std::string>();
        }
    }
    // Links come from a downloaded list: only web pages are opened.
    if (link.rfind("http://", 0) != 0 && link.rfind("https://", 0) != 0) {
        if (!link.empty()) {
            engine::Log::Error("UIMenu_Window: the cross-promotion link is not a web address: " + link);
        }
        return;
    }
    engine::UrlOpener::Open(link);
}

// A host call that fails is logged and goes no further, so the menu stays usable without the page.
void UIMenu_Window::OnClickPrivacy() {
    try {
        engine::Host::Current().Call("ShowPrivacy");
    } catch (const engine::HostError& error) {
        engine::Log::Error(std::string("UIMenu_Window: privacy page: ") + error.what());
    }
}

} // namespace upright
