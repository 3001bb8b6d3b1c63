#pragma once
#include <filesystem>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/UIWindow.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace upright {

// The level screen: a press anywhere on "mask" kicks the bottle. Shows the level number, the progress
// bar, the beginner guide (slow motion between a beginner's first two kicks), a screenshot button, the
// 3 s countdown that ends the pause after a triple-jump offer, and counts down (and shows) the triple-jump
// bonus.
class UIMain_Window : public UIWindow {
public:
    static constexpr int TEXT_GUIDE_SECOND_KICK = 22;
    static constexpr int TEXT_SHARE_PROMPT = 24;
    static constexpr int TEXT_LINK_COPIED = 35;
    // The tip after the camera button: where the picture went, or that it could not be stored.
    static constexpr int TEXT_SCREENSHOT_SAVED = 205;
    static constexpr int TEXT_SCREENSHOT_FAILED = 206;
    static constexpr int TEXT_TRIPLE_JUMP_LEFT = 125;
    // The store page a copied share link points to.
    static constexpr const char* SHARE_LINK =
        "https://play.google.com/store/apps/details?id=com.upright.game";
    static constexpr float BEGINNER_SLOW_MOTION = 0.1f;

    UIMain_Window() { SetWantsFrameHooks(true); }

    std::string_view TypeName() const override { return "UIMain_Window"; }

    void OnAttach() override;
    void OnOpenWindow() override;
    void OnRefreshWindow() override;
    void OnCloseWindow() override;

    void OnStartLevel();
    void OnGetTripleJump();
    void OnGetTripleJumpFail();
    void OnCancelTripleReward();
    void OnMaskPressDown(engine::GameObject* obj);
    void OnCaptureClicked();
    // The picture was stored (in the folder of file, when the host says) or not.
    void OnCaptureScreenShot(bool stored, const std::filesystem::path& file);
    void OnCloseScreenShotPrompt();
    void StartResumeGame();

    float ResumeTime() const { return m_resumeTime; }
    float TripleJumpTime() const { return m_TripleJumpTime; }

    // Kicks the beginner guide counted in this process.
    static inline int JumpCount = 0;

protected:
    void Update() override;

private:
    void AddListeners();
    void RemoveListeners();
    void ShowLevelNumber();
    // The bonus time left, shown while the triple jump lasts.
    void ShowTripleJumpTime();
    engine::Routine DelayShowBtnCapture();

    engine::Ref<engine::Image> m_progress;
    engine::Ref<engine::Text> m_txtPause;
    float m_resumeTime = 0;
    float m_TripleJumpTime = 0;
};

} // namespace upright
