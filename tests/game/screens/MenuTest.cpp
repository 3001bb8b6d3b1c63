// The menu: start or next level, the map of level positions and its focus markers, the free-revive
// offer before long and boss levels (and its no-video path), the finished game, sound, vibration and
// language switches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "game/core/EventID.h"
#include "game/core/ObjectExtensions.h"
#include "game/data/TextUtility.h"
#include "game/gameplay/Config.h"
#include "game/screens/UIMenu_Window.h"
#include "tests/game/screens/ScreensFixture.h"

namespace upright::test {
namespace {

// Drives the menu through taps and simulated frames, then reads back the game state, the saved
// data and the nodes' own properties. Tests that depend on a record level save it first and reopen
// the menu, so the window is shown against the new value. Start and next level both lead to play,
// directly or through a prompt whose two answers are tried. Timed parts, such as the markers' move
// and twinkle, are checked by advancing the clock past known moments, so the order of the waits
// matters.
constexpr WindowEnum MENU = WindowEnum::UIMenu_Window;

class MenuTest : public ScreensFixture {
protected:
    // Opens the menu anew, as the return after a won level does.
    void ReopenMenu() {
        // Closing first makes the following ShowWindow a real opening rather than a call on a
        // window already up.
        UIManager::Instance()->CloseAllWindow();
        UIManager::Instance()->ShowWindow(MENU, true);
        Frames(1);
    }
    // The texture the image shows, and the one of an image asset path.
    std::shared_ptr<engine::Texture> TextureOn(const char* path) {
        // An image without a sprite gives null, so comparing two of these results means something
        // only once one is known to be set.
        const auto& sprite = Node(MENU, path)->GetComponent<engine::Image>()->GetSprite();
        return sprite ? sprite->texture : nullptr;
    }
    // Loads the asset through the same SetSprite call on a throwaway image. The sprite is read
    // straight after the call, and null comes back if none is set by then.
    std::shared_ptr<engine::Texture> TextureOf(const char* asset) {
        engine::Image& probe = engine::GameObject::Create("probe").AddComponent<engine::Image>();
        ObjectExtensions::SetSprite(probe, asset, false);
        return probe.GetSprite() ? probe.GetSprite()->texture : nullptr;
    }
    // Gray is told by the material, not by colour: the tile must carry the very one GrayMat
    // returns. A tile that is not found answers false, as a lit one does.
    bool Gray(int position) {
        engine::GameObject* tile = Node(MENU, "MiniMap/" + std::to_string(position));
        return tile != nullptr &&
               tile->GetComponent<engine::Image>()->GetMaterial() == ObjectExtensions::GrayMat();
    }
    engine::Vector3 LocalOf(const std::string& path) {
        return Node(MENU, path)->GetTransform().LocalPosition();
    }
    // Half a unit of slack absorbs rounding and the first frame of a movement; z is not compared.
    void ExpectNear(engine::Vector3 a, engine::Vector3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 0.5f) << what;
        EXPECT_NEAR(a.y, b.y, 0.5f) << what;
    }
};

TEST_F(MenuTest, BootShowsStartAndAWonLevelShowsNextLevel) {
    EXPECT_TRUE(Shown(MENU, "btnStart"));
    EXPECT_FALSE(Shown(MENU, "btnNextLevel"));
    StartLevel();
    GameManager::Instance()->Win();
    // The extra 0.1 s carries the clock past the delay, so the menu has had its chance to open.
    Seconds(GameManager::MENU_DELAY_AFTER_WIN + 0.1);
    ASSERT_TRUE(Open(MENU)) << "the menu comes back after a win";
    EXPECT_FALSE(Shown(MENU, "btnStart"));
    EXPECT_TRUE(Shown(MENU, "btnNextLevel"));
    EXPECT_EQ(GameDataManager::Instance()->CurRecordLevel(), 1);
    Tap(MENU, "btnNextLevel");
    EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::Play)
        << "next level starts the new record level";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(MenuTest, MapLightsTheReachedPositionsAndTheBossFromLevelNineteen) {
    struct Case {
        int record;
        int lastLit; // positions 0..lastLit are lit, the rest up to 9 gray
        bool bossLit;
    };
    // The order matters: 45 lights positions 1 and 2 and the boss, and 5 must then turn them gray
    // again. Likewise 19 lights the boss and 0 must clear it, so leftovers from an earlier opening
    // would show.
    for (const Case& c : {Case{45, 2, true}, Case{5, 0, false}, Case{19, 0, true}, Case{0, 0, false}}) {
        SCOPED_TRACE("record level " + std::to_string(c.record));
        GameDataManager::Instance()->SaveLevel(c.record);
        ReopenMenu();
        for (int position = 0; position < Config::BOSS_POS; ++position) {
            // With lastLit 2, positions 0, 1 and 2 must be lit and 3 onwards gray.
            EXPECT_EQ(Gray(position), position > c.lastLit) << "position " << position;
        }
        EXPECT_EQ(Gray(Config::BOSS_POS), !c.bossLit) << "boss position";
    }
}

TEST_F(MenuTest, FocusMarkersLandOnTheRecordLevelsPositionThenTwinkle) {
    GameDataManager::Instance()->SaveLevel(45); // its room list stands at position 2
    ReopenMenu();
    // The reference is used again after the menu is closed and reopened below, which relies on
    // closing keeping the same window object.
    auto& menu = *static_cast<UIMenu_Window*>(Window(MENU));
    ExpectNear(LocalOf("MiniMap/imgFocusTop"), {0, 0, 0}, "the markers start from the map's centre");
    Seconds(2.1);
    // The position and the markers are siblings under MiniMap, so their local positions can be
    // compared directly.
    const engine::Vector3 target = LocalOf("MiniMap/2");
    ExpectNear(LocalOf("MiniMap/imgFocusTop"), target + menu.FocusOffset, "top marker");
    ExpectNear(LocalOf("MiniMap/imgFocusBottom"), target - menu.FocusOffset, "bottom marker");
    EXPECT_NEAR(Node(MENU, "MiniMap/imgFocusTop")->GetTransform().LocalScale().x, UIMenu_Window::FOCUS_SCALE,
                1e-3);
    // The negative x scale mirrors the bottom marker against the top one.
    EXPECT_NEAR(Node(MENU, "MiniMap/imgFocusBottom")->GetTransform().LocalScale().x,
                -UIMenu_Window::FOCUS_SCALE, 1e-3);
    // The twinkle runs from 0.6 alpha towards opaque red and back.
    Seconds(0.75);
    const engine::Color mid = Node(MENU, "MiniMap/imgFocusTop")->GetComponent<engine::Image>()->GetColor();
    EXPECT_GT(mid.a, UIMenu_Window::TWINKLE_ALPHA);
    EXPECT_LT(mid.a, 1.0f);
    // Together with the 0.75 s before, 2.6 s have passed since the markers were found in place;
    // 0.8 is halfway between 0.6 and 1.
    Seconds(1.85);
    const engine::Color back = Node(MENU, "MiniMap/imgFocusTop")->GetComponent<engine::Image>()->GetColor();
    EXPECT_LT(back.a, 0.8f) << "on its way back";

    // Hidden through a level, the menu's twinkle holds.
    UIManager::Instance()->CloseAllWindow();
    Frames(1);
    // Sampled after the frame that follows the close, so that a last update cannot be mistaken for
    // a running twinkle.
    const engine::Color held = Node(MENU, "MiniMap/imgFocusTop")->GetComponent<engine::Image>()->GetColor();
    Seconds(0.5);
    EXPECT_EQ(Node(MENU, "MiniMap/imgFocusTop")->GetComponent<engine::Image>()->GetColor(), held)
        << "a hidden menu spends no frame on its markers";

    // A second open starts over from the centre.
    GameDataManager::Instance()->SaveLevel(0);
    ReopenMenu();
    ExpectNear(LocalOf("MiniMap/imgFocusTop"), {0, 0, 0}, "restarted");
    Seconds(2.1);
    ExpectNear(LocalOf("MiniMap/imgFocusTop"), LocalOf("MiniMap/0") + menu.FocusOffset, "now on position 0");
}

TEST_F(MenuTest, LongAndBossLevelsOfferRevivesAndNoVideoStartsNothing) {
    // 3 stands for the long levels and 19 for the boss levels.
    for (int level : {3, 19}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameDataManager::Instance()->SaveLevel(level);
        ReopenMenu();
        Tap(MENU, "btnStart");
        PromptBox* offer = OpenPrompt();
        ASSERT_NE(offer, nullptr) << "the free-revive offer";
        EXPECT_EQ(offer->Content(), TextUtility::GetTextAndFormat(29, 3));
        offer->OnOkClick();
        // The loading window gets at most ten frames to close. The bound makes a stuck window fail
        // the check below instead of hanging the test.
        for (int i = 0; i < 10 && Open(WindowEnum::UIAdLoading_Window); ++i) {
            Frames(1);
        }
        EXPECT_FALSE(Open(WindowEnum::UIAdLoading_Window));
        EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::Init) << "no video, no start";
        EXPECT_TRUE(Open(MENU));
        EXPECT_EQ(GameDataManager::Instance()->Vit(), Config::VIT_LIMIT_START) << "nothing charged";
    }
    // Declining starts the level without revives beyond the level's own.
    Tap(MENU, "btnStart");
    ASSERT_NE(OpenPrompt(), nullptr);
    OpenPrompt()->OnCancelClick();
    EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::Play);
}

TEST_F(MenuTest, ShortLevelsStartAtOnceAndAFinishedGameAsksFirst) {
    Tap(MENU, "btnStart");
    EXPECT_EQ(OpenPrompt(), nullptr);
    EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::Play);
    EXPECT_FALSE(Open(MENU));

    GameDataManager& data = *GameDataManager::Instance();
    data.SaveLevel(data.MaxLevel());
    // Stepping on from the last level is what marks the game complete; saving the last level alone
    // is only the setup.
    data.GoNextLevel();
    ASSERT_TRUE(data.IsGameComplete());
    // The first half left a level in play, so the state is put back before the menu is used again.
    GameManager::Instance()->m_GameState = GameState::Init;
    ReopenMenu();
    Tap(MENU, "btnStart");
    PromptBox* ask = OpenPrompt();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->Content(), TextUtility::GetText(6));
    // Accepting clears the finished mark, returns the record to 0 and starts play in one go.
    ask->OnOkClick();
    Frames(1);
    EXPECT_FALSE(data.IsGameComplete());
    EXPECT_EQ(data.CurRecordLevel(), 0) << "back to the first level";
    EXPECT_EQ(GameManager::Instance()->m_GameState, GameState::Play);
}

TEST_F(MenuTest, SoundAndVibrationSwitchesShowTheirState) {
    Frames(2); // the menu's own sprite loads land first
    const auto muted = TextureOf(UIMenu_Window::SPRITE_MUTE_ON);
    const auto soundOn = TextureOf(UIMenu_Window::SPRITE_MUTE_OFF);
    const auto vibrating = TextureOf(UIMenu_Window::SPRITE_VIBRA_ON);
    const auto still = TextureOf(UIMenu_Window::SPRITE_VIBRA_OFF);
    // Null textures would compare equal to each other, and identical ones could not tell on from
    // off, so both are ruled out before the buttons are judged.
    ASSERT_TRUE(muted && soundOn && vibrating && still);
    ASSERT_NE(muted, soundOn);
    ASSERT_NE(vibrating, still);
    Frames(2);
    EXPECT_EQ(TextureOn("btnMute"), soundOn);
    EXPECT_EQ(TextureOn("btnVibrate"), vibrating);
    Tap(MENU, "btnMute");
    Tap(MENU, "btnVibrate");
    Frames(2);
    EXPECT_TRUE(AudioManager::Instance()->Mute());
    EXPECT_FALSE(GameDataManager::Instance()->Vibrate());
    EXPECT_EQ(TextureOn("btnMute"), muted);
    EXPECT_EQ(TextureOn("btnVibrate"), still);
    // A second tap must undo the first, which shows the button toggles rather than only mutes.
    Tap(MENU, "btnMute");
    Frames(2);
    EXPECT_FALSE(AudioManager::Instance()->Mute());
    EXPECT_EQ(TextureOn("btnMute"), soundOn);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(MenuTest, ChoosingAnotherLanguageStoresItOnceAndRelabelsTheMenu) {
    int changes = 0;
    // Kept in a variable because the same callback is needed again to remove the listener.
    Callback<> counter = Callback<>::FromCallable([&] { ++changes; });
    EventDispatcher::AddEventListener(EventID::EVENT_LANGUAGE_CHANGE, counter);
    GameDataManager::Instance()->SetSystemLanguage(SystemLanguage::English);
    // Setting the language above may itself raise the event, so counting starts afresh here.
    changes = 0;
    ReopenMenu();
    auto* dropdown = Node(MENU, "Language")->GetComponent<engine::Dropdown>();
    ASSERT_EQ(dropdown->OptionTexts(), (std::vector<std::string>{"简体中文", "繁体中文", "English"}));
    EXPECT_EQ(dropdown->Value(), 2) << "the current language is checked";

    // Index 2 is English, already current, so choosing it must raise no event; index 0 is a real
    // change and must raise exactly one.
    dropdown->SetValue(2);
    EXPECT_EQ(changes, 0) << "the current language changes nothing";
    dropdown->SetValue(0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(GameDataManager::Instance()->GetSystemLanguage(), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(TextOf(MENU, "btnStart/txt"), TextUtility::GetText(100, SystemLanguage::ChineseSimplified));
    EXPECT_EQ(TextOf(MENU, "btnNextLevel/txt"), TextUtility::GetText(107, SystemLanguage::ChineseSimplified))
        << "hidden labels too";
    // The callback refers to the local counter, so it must be gone before the test returns.
    EventDispatcher::RemoveEventListener(EventID::EVENT_LANGUAGE_CHANGE, counter);
}

TEST_F(MenuTest, PrivacyButtonIsLeftAsAuthoredForOtherEditions) {
    // The check below holds only for an app whose ID differs from the privacy one, so that is
    // settled first.
    ASSERT_NE(CoreUtils::AppID(), UIMenu_Window::PRIVACY_APP_ID);
    EXPECT_FALSE(Shown(MENU, "btnPrivacy"));
}

} // namespace
} // namespace upright::test
