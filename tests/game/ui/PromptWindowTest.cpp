// The prompt box in a real window: SDL mouse events pushed into the window's queue and pumped by the
// engine's SDL input, the frame drawn by GL and read back. Skipped without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Bitmap.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"
#include "game/data/ResourcesManager.h"
#include "game/ui/PromptBox.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUtility.h"
#include "game/ui/UIWindow.h"
#include "tests/support/TestSupport.h"

namespace upright::test {
namespace {

class PromptWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display";
        }
        engine::Paths::SetAssetsRoot(std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets");
        engine::Paths::SetPersistentDataPath(persistent.Path());
        engine::RegisterRenderAssetLoaders();
        engine::RegisterUIComponents();
        engine::ApplicationSettings settings;
        // Hidden: other tests open windows on the same display, and a shown window loses the focus to
        // them, and with it the clicks this test pushes.
        settings.window.hidden = true;
        auto clock = std::make_unique<engine::VirtualClock>(1'700'000'000'000);
        m_Clock = clock.get();
        app = std::make_unique<engine::Application>(settings, std::move(clock));
        if (app->IsHeadless()) {
            app.reset();
            GTEST_SKIP() << "no window could be opened";
        }
        ui = std::make_unique<engine::UISystem>(app->GetRuntime());
        app->GetRenderSystem().AddOverlay(ui.get());

        auto scene = engine::Resources::Load<engine::Template>("Scene/GameStart");
        ASSERT_NE(scene, nullptr);
        scene->InstantiateAll();
        engine::GameObject* canvas = engine::GameObject::Find("UICanvas");
        ASSERT_NE(canvas, nullptr);
        ResourcesManager::Instance()->InitOn(*canvas->GetComponent<engine::Canvas>());
        UIManager::Instance()->ResetForTests();
        UIManager::Instance()->Init();
        UIUtility::ResetForTests();
    }

    void TearDown() override {
        if (app) {
            app->GetRenderSystem().RemoveOverlay(ui.get());
            app->GetRuntime().GetScene().DestroyAll();
            ui.reset();
            app.reset();
        }
        engine::Paths::ResetSettings();
    }

    void Frame() {
        m_Clock->Advance(1.0 / 60.0);
        app->RunFrame();
    }

    // Takes the X input focus (other tests' windows may share the display) and queues a focus event, so
    // the input module does not drop the clicks that follow as arriving without focus.
    void Focus() {
        engine::Window& window = *app->GetWindow();
        SDL_RaiseWindow(window.Handle());
        SDL_SetWindowInputFocus(window.Handle());
        Frame();
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window.Id();
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Pushes a left button event at a point in drawable pixels from the bottom-left.
    void PushMouse(Uint32 type, engine::Vector2 at) {
        Focus();
        engine::Window& window = *app->GetWindow();
        const float scale = window.PixelScale();
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window.Id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(at.x / scale);
        event.button.y = static_cast<Sint32>((static_cast<float>(window.DrawableHeight()) - at.y) / scale);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // A plain window under the prompt: a full-screen sky-blue panel in the normal layer.
    static void ShowBackgroundWindow() {
        engine::GameObject& window =
            engine::GameObject::Create("Background_Window", UIManager::Instance()->NormalLayer());
        engine::GetOrAddRectTransform(window).Stretch();
        window.AddComponent<engine::Image>().SetColor(engine::Color::FromBytes(120, 190, 235));
        window.AddComponent<UIWindow>();
    }

    engine::LogCapture log;
    engine::test::TempDir persistent;
    engine::VirtualClock* m_Clock = nullptr;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::UISystem> ui;
};

engine::Vector2 CentreOf(engine::GameObject& node) {
    return engine::GetOrAddRectTransform(node).WorldRect().Center();
}

TEST_F(PromptWindowTest, ChinesePromptOpensAboveAWindowAndOkClosesItOnce) {
    ShowBackgroundWindow();
    int ok = 0;
    PromptBox* box =
        UIUtility::Instance()->ShowPrompt("确定要退出游戏吗？\n进度已经自动保存。", [&] { ++ok; });
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < 3; ++i) {
        Frame();
    }

    // The frame as drawn: the prompt's panel, its text and both buttons over the blue window.
    const std::filesystem::path file = std::filesystem::path(UPRIGHT_SOURCE_DIR) / "build" / "ui_prompt.png";
    std::filesystem::create_directories(file.parent_path());
    engine::Bitmap shot;
    ASSERT_TRUE(app->GetRenderSystem().CaptureScreen(shot));
    EXPECT_TRUE(engine::SavePng(shot, file.string()));
    // Screen points count from the bottom-left, the bitmap's rows from the top.
    auto pixelAt = [&](engine::Vector2 at) {
        return shot.GetPixel(static_cast<int>(at.x), shot.height - 1 - static_cast<int>(at.y));
    };
    engine::GameObject& okButton = *box->GetGameObject().FindChild("Panel/btnOK");
    engine::GameObject& cancelButton = *box->GetGameObject().FindChild("Panel/btnCancel");
    const engine::Color green = pixelAt(CentreOf(okButton) + engine::Vector2(-50, 0));
    EXPECT_GT(green.g, green.r + 0.2f) << "OK is green";
    const engine::Color gray = pixelAt(CentreOf(cancelButton) + engine::Vector2(-50, 0));
    EXPECT_NEAR(gray.r, gray.b, 0.1f) << "Cancel is gray";
    EXPECT_LT(gray.r, 0.85f);
    const engine::Color corner = pixelAt({5, static_cast<float>(shot.height) - 5});
    EXPECT_GT(corner.b, corner.r) << "the blue window shows, dimmed, around the prompt";
    // Text pixels: dark ink inside the content's rect.
    const engine::Rect content =
        engine::GetOrAddRectTransform(*box->GetGameObject().FindChild("Panel/txtContent")).WorldRect();
    int ink = 0;
    for (int y = static_cast<int>(content.y); y < static_cast<int>(content.YMax()); y += 2) {
        for (int x = static_cast<int>(content.x); x < static_cast<int>(content.XMax()); x += 2) {
            const engine::Color c = pixelAt({static_cast<float>(x), static_cast<float>(y)});
            ink += c.r < 0.5f && c.g < 0.4f ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100) << "the content text is drawn";

    // Three tips queued in one frame show together in the next one, then rise and fade.
    UIUtility::Instance()->ShowTips("体力 +3");
    UIUtility::Instance()->ShowTips("获得三连跳！");
    UIUtility::Instance()->ShowTips("Level 12");
    Frame();
    std::vector<engine::GameObject*> tips;
    for (engine::Transform* child : UIManager::Instance()->TopLayer()->Children()) {
        if (child->GetGameObject().Name() == "Tips") {
            tips.push_back(&child->GetGameObject());
        }
    }
    ASSERT_EQ(tips.size(), 3u);
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    for (engine::GameObject* tip : tips) {
        EXPECT_GT(tip->GetTransform().LocalPosition().y, 50.0f);
        EXPECT_LT(tip->GetComponent<engine::CanvasGroup>()->Alpha(), 0.8f);
    }

    // A real click on OK: down and up through SDL's queue.
    const engine::Vector2 at = CentreOf(okButton);
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    Frame();
    PushMouse(SDL_MOUSEBUTTONUP, at);
    Frame();
    Frame();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(box->IsOpened());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

} // namespace
} // namespace upright::test
