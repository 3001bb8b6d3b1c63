// The test scene drawn for real (GL under a display, Xvfb in CI) and with the null device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

using test::RenderTestScene;

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) {
            m_Old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_Old) {
            setenv(m_Name, m_Old->c_str(), 1);
        } else {
            unsetenv(m_Name);
        }
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

ApplicationSettings TestSettings(bool nullRender) {
    ApplicationSettings settings;
    settings.nullRender = nullRender;
    settings.window.vsync = false;
    settings.audio.nullDevice = true;
    return settings;
}

bool IsBoxColour(Color c) {
    return c.r > 0.25f && c.r > c.g * 2.0f && c.r > c.b * 2.0f;
}
bool IsTextColour(Color c) {
    return c.r > 0.7f && c.g > 0.7f && c.b < 0.45f;
}

TEST(RenderSceneTest, GlDrawsBoxParticlesAndTextIntoTheScreenshot) {
    if (!Window::DisplayAvailable()) {
        GTEST_SKIP() << "no display (DISPLAY unset); CI runs this under xvfb-run";
    }
    ScopedEnv forceReal("UPRIGHT_NULL_RENDER", nullptr);
    LogCapture log;
    Application app(TestSettings(false), std::make_unique<VirtualClock>(1'700'000'000'000));
    if (app.IsHeadless()) {
        GTEST_SKIP() << "a display is named but no GL 3.3 window opens here";
    }
    ASSERT_EQ(app.GetRenderSystem().Device().Name(), "gl");
    EXPECT_EQ(Screen::Width(), app.GetWindow()->DrawableWidth());
    EXPECT_EQ(Screen::Height(), app.GetWindow()->DrawableHeight());
    test::TextOverlay text;
    app.GetRenderSystem().AddOverlay(&text);
    RenderTestScene scene = RenderTestScene::Build();
    app.GetRuntime().Step(1.0 / 60.0);

    Bitmap shot;
    ASSERT_TRUE(app.GetRenderSystem().CaptureScreen(shot));
    app.GetRenderSystem().RemoveOverlay(&text);
    ASSERT_EQ(shot.width, Screen::Width());
    ASSERT_EQ(shot.height, Screen::Height());

    test::TempDir dir;
    const auto path = dir.Path() / "scene.png";
    ASSERT_TRUE(SavePng(shot, path.string()));
    if (std::filesystem::is_directory("build")) {
        SavePng(shot, "build/render_test_scene.png");
    }
    const Bitmap reread = LoadBitmap(path.string());
    ASSERT_EQ(reread.width, shot.width);
    ASSERT_EQ(reread.height, shot.height);

    // The box's projected centre shows its red (lit or in shade, red stays dominant).
    const Vector3 center = scene.camera->WorldToScreenPoint(scene.box->Position());
    const int bx = static_cast<int>(center.x);
    const int by = reread.height - 1 - static_cast<int>(center.y);
    EXPECT_TRUE(IsBoxColour(reread.GetPixel(bx, by)))
        << "pixel " << bx << "," << by << " is " << reread.GetPixel(bx, by).r << " "
        << reread.GetPixel(bx, by).g << " " << reread.GetPixel(bx, by).b;
    // The sky behind is not the box's colour: the box really is drawn, not the whole screen red.
    EXPECT_FALSE(IsBoxColour(reread.GetPixel(5, 5)));

    // Text pixels lie inside the laid-out glyph quads, in each of the three words.
    ASSERT_EQ(text.mesh.characters.size(), 17u);
    const auto inkIn = [&](std::size_t first, std::size_t last) {
        int ink = 0;
        for (std::size_t c = first; c <= last; ++c) {
            const UIVertex& bl = text.mesh.vertices[c * 6];
            const UIVertex& tr = text.mesh.vertices[c * 6 + 2];
            for (int y = static_cast<int>(bl.position.y); y < static_cast<int>(tr.position.y); ++y) {
                for (int x = static_cast<int>(bl.position.x); x < static_cast<int>(tr.position.x); ++x) {
                    ink += IsTextColour(reread.GetPixel(x, reread.height - 1 - y)) ? 1 : 0;
                }
            }
        }
        return ink;
    };
    EXPECT_GT(inkIn(0, 3), 50) << "简体中文";
    EXPECT_GT(inkIn(5, 8), 50) << "繁體中文";
    EXPECT_GT(inkIn(10, 16), 50) << "English";
    // No text colour far from the text.
    int stray = 0;
    for (int y = reread.height / 2; y < reread.height; y += 3) {
        for (int x = 0; x < reread.width; x += 3) {
            stray += IsTextColour(reread.GetPixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(stray, 0);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "GL error"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "does not compile"));
}

TEST(RenderSceneTest, NullDeviceCountsTheSameSceneWithoutADisplay) {
    LogCapture log;
    Application app(TestSettings(true), std::make_unique<VirtualClock>(1'700'000'000'000));
    ASSERT_TRUE(app.IsHeadless());
    ASSERT_EQ(app.GetRenderSystem().Device().Name(), "null");
    test::TextOverlay text;
    app.GetRenderSystem().AddOverlay(&text);
    RenderTestScene scene = RenderTestScene::Build();
    app.GetRuntime().Step(1.0 / 60.0);

    // Shadow pass (box, floor) + sky + depth and shaded passes of the box and the floor + particles +
    // one batch of text.
    const RenderStats& stats = app.GetRenderSystem().Device().Stats();
    EXPECT_EQ(stats.drawCalls, 9);
    EXPECT_EQ(stats.framesRendered, 1);
    EXPECT_EQ(app.GetRenderSystem().LastFrame().lights.size(), 2u);

    // Switching the point light off and the box's object off shows up in the next frame.
    scene.lamp->SetEnabled(false);
    scene.box->GetGameObject().SetActive(false);
    app.GetRuntime().Step(1.0 / 60.0);
    EXPECT_EQ(stats.drawCalls, 6);
    EXPECT_EQ(app.GetRenderSystem().LastFrame().lights.size(), 1u);

    Bitmap shot;
    EXPECT_FALSE(app.GetRenderSystem().CaptureScreen(shot));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot capture the screen"));
    app.GetRenderSystem().RemoveOverlay(&text);
}

TEST(RenderSceneTest, NullRendererChosenByEnvironmentOrMissingDisplay) {
    {
        ScopedEnv env("UPRIGHT_NULL_RENDER", "1");
        Application app(TestSettings(false), std::make_unique<VirtualClock>(0));
        EXPECT_TRUE(app.IsHeadless());
        EXPECT_EQ(app.GetRenderSystem().Device().Name(), "null");
    }
    {
        ScopedEnv env("UPRIGHT_NULL_RENDER", nullptr);
        ScopedEnv display("DISPLAY", nullptr);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        LogCapture log;
        Application app(TestSettings(false), std::make_unique<VirtualClock>(0));
        EXPECT_TRUE(app.IsHeadless());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "running with the null renderer"));
        // Frames still run.
        EXPECT_EQ(app.Run(3), 3);
        EXPECT_EQ(app.GetRenderSystem().Device().Stats().framesRendered, 3);
    }
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The phones' path: the same shaders with the ES version line, on a GL ES 3.0 context.
TEST(RenderSceneTest, GlEsContextDrawsTheSceneWithTheSameShaders) {
    if (!Window::DisplayAvailable()) {
        GTEST_SKIP() << "no display (DISPLAY unset); CI runs this under xvfb-run";
    }
    LogCapture log;
    ApplicationSettings settings = TestSettings(false);
    settings.window.glEs = true;
    Application app(settings, std::make_unique<VirtualClock>(0));
    if (app.IsHeadless() || !app.GetWindow()->IsEs()) {
        GTEST_SKIP() << "no GL ES 3.0 context on this display";
    }
    ASSERT_EQ(app.GetRenderSystem().Device().Name(), "gl");
    test::RenderTestScene scene = test::RenderTestScene::Build();
    app.GetRuntime().Step(1.0 / 60.0);
    Bitmap shot;
    ASSERT_TRUE(app.GetRenderSystem().CaptureScreen(shot));
    const Vector3 center = scene.camera->WorldToScreenPoint(scene.box->Position());
    EXPECT_TRUE(
        IsBoxColour(shot.GetPixel(static_cast<int>(center.x), shot.height - 1 - static_cast<int>(center.y))));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "does not compile"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "GL error"));
}

} // namespace
} // namespace engine
