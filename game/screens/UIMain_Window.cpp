/*
 * Drives the level screen while a level is played. A press on the mask becomes a kick of the
 * bottle, and for a beginner also moves the two-step guide on. The three triple-jump events all
 * end in StartResumeGame, which only sets a deadline; Update watches it and resumes the game.
 * Update also fills the progress bar and runs down the bonus time. The event listeners live from
 * open or refresh until close, so a pause can end only while they are registered.
 */
#include "game/screens/UIMain_Window.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/core/CoreUtils.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/data/TextUtility.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/GameUtility.h"
#include "game/gameplay/LevelControl.h"
#include "game/platform/NativeBrige.h"
#include "game/screens/ScreenControls.h"
#include "game/screens/UIWidgetVit.h"
#include "game/ui/UIUtility.h"

namespace upright {

UPRIGHT_COMPONENT(UIMain_Window);

namespace {
constexpr std::string_view WINDOW = "UIMain_Window";
}

void UIMain_Window::OnAttach() {
    // Registered as a press, not a click like the camera button, so the kick comes from the touch
    // going down.
    AddPress(WINDOW, "mask", GetTrans("mask"),
             UIPointerListner::Handler(this, &UIMain_Window::OnMaskPressDown));
    m_progress = engine::Ref<engine::Image>(ComponentOf<engine::Image>(GetTrans("Progress")));
    m_txtPause = engine::Ref<engine::Text>(ComponentOf<engine::Text>(GetTrans("txtPause")));
    AddClick(WINDOW, "btnCapture", GetTrans("btnCapture"),
             engine::Delegate<void()>(this, &UIMain_Window::OnCaptureClicked));
    AttachControllerOnWidget<UIWidgetVit>(GetTrans("Widget_Vit"));
}

void UIMain_Window::OnOpenWindow() {
    UIWindow::OnOpenWindow();
    AddListeners();
    // OnCaptureClicked hides this button and only its routine brings it back, so each opening
    // shows it again whatever the last one left.
    SetActive(GetTrans("btnCapture"), true);
    SetActive(GetTrans("Tips"), GameManager::Instance()->IsBeginner());
    ShowLevelNumber();
    ADManager::OpenAd(Config::BANNER);
}

void UIMain_Window::OnRefreshWindow() {
    // A restart from the lose screen shows this window again after closing it, without opening it: its
    // listeners and the stamina widget's must be back, or a paused game would never resume. The widget's
    // open step is its refresh plus its listener.
    UIWindow::OnOpenWindow();
    AddListeners();
    ShowLevelNumber();
}

void UIMain_Window::OnCloseWindow() {
    UIWindow::OnCloseWindow();
    RemoveListeners();
}

namespace {
// The events the level screen follows while it is shown, with their handlers.
using Handler = void (UIMain_Window::*)();
// One table serves both adding and removing, so an event added here cannot be registered without
// also being released. The array size has to grow with it.
const std::array<std::pair<const char*, Handler>, 4> LISTENERS = {{
    {EventID::EVENT_START_LEVEL, &UIMain_Window::OnStartLevel},
    {EventID::ON_GET_TRIPLE_JUMP_REWARD, &UIMain_Window::OnGetTripleJump},
    {EventID::ON_GET_TRIPLE_JUMP_REWARD_FAIL, &UIMain_Window::OnGetTripleJumpFail},
    {EventID::CANCEL_TRIPLE_JUMP_REWARD, &UIMain_Window::OnCancelTripleReward},
}};
} // namespace

void UIMain_Window::AddListeners() {
    for (const auto& [event, handler] : LISTENERS) {
        EventDispatcher::AddEventListener(event, Callback<>(this, handler));
    }
}

// Builds each callback anew from the same object and method as AddListeners did; that pair is what
// identifies the listener to remove.
void UIMain_Window::RemoveListeners() {
    for (const auto& [event, handler] : LISTENERS) {
        EventDispatcher::RemoveEventListener(event, Callback<>(this, handler));
    }
}

// Without a level control or a current level, the label keeps its last text.
void UIMain_Window::ShowLevelNumber() {
    LevelControl* level = LevelControl::Instance();
    const auto current = level ? level->CurLevel() : nullptr;
    if (current) {
        SetText(GetTrans("TxtLevel"), std::to_string(current->level));
    }
}

void UIMain_Window::OnStartLevel() {
    ShowLevelNumber();
}

// Presses outside play are ignored. The kick itself comes first and is the same for everyone; only
// a beginner goes on to the guide. First kick: JumpCount is 0, so the second hint appears, the
// count becomes 1 and time slows. Second kick: the count is above 0, so speed returns to normal
// and the guide ends.
void UIMain_Window::OnMaskPressDown(engine::GameObject*) {
    BottleControl* bottle = BottleControl::Instance();
    GameManager& game = *GameManager::Instance();
    if (bottle == nullptr || game.m_GameState != GameState::Play) {
        return;
    }
    bottle->Kick();
    if (!game.IsBeginner()) {
        return;
    }
    if (JumpCount > 0) {
        // The slow motion set by the first kick has to be undone here, before the beginner flag is
        // cleared: later presses return early and never reach this line.
        engine::Time::SetTimeScale(1);
        game.SetIsBeginner(false);
        SetActive(GetTrans("Tips"), false);
        return;
    }
    SetText(GetTrans("txtTips"), TextUtility::GetText(TEXT_GUIDE_SECOND_KICK));
    ++JumpCount;
    // At a scale of 0.1, one second of game time takes ten real seconds.
    engine::Time::SetTimeScale(BEGINNER_SLOW_MOTION);
}

void UIMain_Window::OnGetTripleJump() {
    // Added, not assigned, so a reward won while a bonus is still running extends it. The flip
    // limit is not touched here; Update puts back the normal one when the time runs out.
    m_TripleJumpTime += Config::TRIPLE_JUMP_DURATION;
    StartResumeGame();
}

void UIMain_Window::OnGetTripleJumpFail() {
    StartResumeGame();
}

void UIMain_Window::OnCancelTripleReward() {
    StartResumeGame();
}

// The deadline is on the real-time clock because game time may be slowed or stopped during the
// pause. Zero in m_resumeTime means no countdown; a further call simply moves the deadline.
void UIMain_Window::StartResumeGame() {
    m_resumeTime = static_cast<float>(engine::Time::RealtimeSinceStartup()) + Config::PAUSE_DURATION;
    SetActive(GetTrans("txtPause"), true);
}

void UIMain_Window::Update() {
    LevelControl* level = LevelControl::Instance();
    // A negative progress leaves the bar as it was.
    if (level != nullptr && level->CurrentProgress() >= 0 && m_progress) {
        m_progress->SetFillAmount(level->CurrentProgress());
    }
    if (m_TripleJumpTime > 0) {
        m_TripleJumpTime -= engine::Time::DeltaTime();
        // Reached once per bonus: with 0.01 s left, a 0.016 s frame takes the time below zero, the
        // limit is reset, and the outer test fails from the next frame on.
        if (m_TripleJumpTime <= 0) {
            if (BottleControl* bottle = BottleControl::Instance()) {
                bottle->SetFlipLimit(Config::NORMAL_FLIP_LIMIT);
            }
        }
    }
    ShowTripleJumpTime();
    if (m_resumeTime > 0) {
        const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
        if (now > m_resumeTime) {
            // Cleared before resuming, so the next frame does not resume the game a second time.
            m_resumeTime = 0;
            if (m_txtPause) {
                m_txtPause->SetText("");
            }
            SetActive(GetTrans("txtPause"), false);
            GameManager::Instance()->ResumeGame();
        } else if (m_txtPause) {
            // Rounded down: 2.4 s left shows 2, and the whole last second shows 0.
            m_txtPause->SetText(std::to_string(static_cast<int>(std::floor(m_resumeTime - now))));
        }
    }
}

// Called every frame after the time has been reduced, so the label disappears in the same frame
// the bonus ends. Rounding up means 4.2 s shows as 5 and the last value seen is 1, never 0.
void UIMain_Window::ShowTripleJumpTime() {
    const bool running = m_TripleJumpTime > 0;
    SetActive(GetTrans("TripleJump"), running);
    if (running) {
        SetText(GetTrans("txtTripleJump"),
                TextUtility::GetTextAndFormat(TEXT_TRIPLE_JUMP_LEFT,
                                              static_cast<int>(std::ceil(m_TripleJumpTime))));
    }
}

void UIMain_Window::OnCaptureClicked() {
    SetActive(GetTrans("btnCapture"), false);
    // The result may arrive after the window is gone, hence the checked reference instead of a
    // bare this.
    NativeBrige::CaptureScreenShot(
        [ref = engine::Ref<UIMain_Window>(this)](bool stored, const std::filesystem::path& file) {
            if (ref) {
                ref->OnCaptureScreenShot(stored, file);
            }
        });
    StartRoutine(DelayShowBtnCapture());
}

// Time alone brings the button back, whether or not the capture has reported its result by then.
engine::Routine UIMain_Window::DelayShowBtnCapture() {
    co_await engine::NextFrame{};
    co_await engine::WaitSeconds{Config::DELAY_SHOW_CAPTURE_BTN};
    SetActive(GetTrans("btnCapture"), true);
}

// A failed capture ends with its tip. A stored one always leads to the share prompt; the folder
// tip before it is left out when no path was given.
void UIMain_Window::OnCaptureScreenShot(bool stored, const std::filesystem::path& file) {
    if (!stored) {
        UIUtility::Instance()->ShowTips(TextUtility::GetText(TEXT_SCREENSHOT_FAILED));
        return;
    }
    if (!file.empty()) {
        // The folder, not the file: the tip is one line, and the folder is where the player looks.
        UIUtility::Instance()->ShowTips(
            TextUtility::GetTextAndFormat(TEXT_SCREENSHOT_SAVED, ShortPath(file.parent_path())));
    }
    // Passed for both answers of the prompt, so either choice runs OnCloseScreenShotPrompt.
    auto close = [ref = engine::Ref<UIMain_Window>(this)] {
        if (ref) {
            ref->OnCloseScreenShotPrompt();
        }
    };
    UIUtility::Instance()->ShowPrompt(TextUtility::GetText(TEXT_SHARE_PROMPT), close, close);
}

// The link is copied, and the tip shown, only when IsOversea is false.
void UIMain_Window::OnCloseScreenShotPrompt() {
    if (GameUtility::IsOversea()) {
        return;
    }
    CoreUtils::CopyTextToClipboard(SHARE_LINK);
    UIUtility::Instance()->ShowTips(TextUtility::GetText(TEXT_LINK_COPIED));
}

} // namespace upright
