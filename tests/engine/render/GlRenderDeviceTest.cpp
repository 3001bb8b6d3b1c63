// The GL device's behaviours checked on real pixels (skipped without a display; CI runs under xvfb-run).
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// The weights add up to 1, so white gives 1 and a grey gives its own level.
float Luminance(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Runs a real application with a window, and registers itself as an overlay so that a test can
// paint 2D content by assigning a function. Tests set up a scene, then call RenderAndRead, which
// steps one frame, captures the screen and returns one pixel. When SetUp skips, the test body does
// not run but TearDown still does, so TearDown has to cope with a missing application.
class GlRenderDeviceTest : public ::testing::Test, public IOverlayRenderer {
protected:
    void SetUp() override {
        if (!Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display (DISPLAY unset); CI runs this under xvfb-run";
        }
        ApplicationSettings settings;
        settings.window.vsync = false;
        settings.audio.nullDevice = true;
        app = std::make_unique<Application>(settings, std::make_unique<VirtualClock>(0));
        // A display can be named and still refuse a GL window, which is known only after the
        // application has tried to open one.
        if (app->IsHeadless()) {
            GTEST_SKIP() << "a display is named but no GL window opens here";
        }
        app->GetRenderSystem().AddOverlay(this);
    }
    void TearDown() override {
        if (app) {
            // The render system was given a pointer to this fixture, so it is taken back before
            // the fixture goes away.
            app->GetRenderSystem().RemoveOverlay(this);
        }
        app.reset();
        // Ambient light is a global setting that several tests change, so it is set again for the
        // next one.
        RenderSettings::SetAmbientLight(Color(0.35f, 0.35f, 0.4f, 1.0f));
        // Checked after the application is gone, so that GL errors logged during shutdown fail the
        // test too.
        EXPECT_FALSE(log.Contains(LogLevel::Error, "GL error"));
    }
    void RenderOverlay(DrawList2D& list) override {
        if (paint) {
            paint(list);
        }
    }
    Camera& MakeCamera(Vector3 position, Vector3 target, CameraClear clear = CameraClear::SolidColor) {
        GameObject& object = GameObject::Create("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().LookAt(target);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetClearFlags(clear);
        // On black, a pixel that nothing covers reads close to zero in each channel.
        camera.SetBackgroundColor(Color::Black());
        return camera;
    }
    // Renders a frame and reads the pixel at screen coordinates (origin bottom-left).
    Color RenderAndRead(Vector2 screen) {
        app->GetRuntime().Step(1.0 / 60.0);
        Bitmap image;
        EXPECT_TRUE(app->GetRenderSystem().CaptureScreen(image));
        // Screen y counts up from the bottom while bitmap rows count down from the top, so the row
        // is flipped. In an image 960 rows high, y = 50 reads row 960 - 1 - 50 = 909.
        return image.GetPixel(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    }
    MeshRenderer& Floor(Color color) {
        auto material = std::make_shared<Material>();
        material->color = color;
        return GameObject::Create("Floor").AddComponent<MeshRenderer>(MeshFactory::PlaneGrid(20, 20, 1, 1),
                                                                      material);
    }

    // Declared before app, so it is destroyed after it.
    LogCapture log;
    std::unique_ptr<Application> app;
    // Called for each frame when set. The functions assigned here capture locals of the test body
    // by reference, so no frame may be rendered once the body has returned, and that includes
    // TearDown.
    std::function<void(DrawList2D&)> paint;
};

TEST_F(GlRenderDeviceTest, EditedDynamicMeshIsUploadedAgain) {
    // The tiny z offset keeps the view from being exactly vertical, where the viewing direction
    // would be parallel to the up axis and LookAt could not settle the camera's roll.
    Camera& camera = MakeCamera({0, 5, -0.001f}, {0, 0, 0});
    auto material = std::make_shared<Material>();
    // Unlit, so the pixel shows the vertex colour although the scene has no light.
    material->lit = false;
    auto mesh = MeshFactory::PlaneGrid(4, 4, 2, 2);
    mesh->SetDynamic(true);
    GameObject::Create("Sheet").AddComponent<MeshRenderer>(mesh, material);
    const Vector2 center(camera.WorldToScreenPoint({0, 0, 0}));
    EXPECT_GT(RenderAndRead(center).r, 0.9f); // white vertices
    for (MeshVertex& vertex : mesh->Vertices()) {
        vertex.color = Color(0, 0, 1, 1);
    }
    // The loop edits the mesh's own vertices in place, so this call is what announces the change.
    // The mesh was already drawn once above, so blue can appear only if it is uploaded a second
    // time.
    mesh->MarkChanged();
    const Color after = RenderAndRead(center);
    EXPECT_LT(after.r, 0.1f);
    EXPECT_GT(after.b, 0.9f);
}

TEST_F(GlRenderDeviceTest, SunShadowDarkensTheFloorUnderASlab) {
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1.0f));
    Camera& camera = MakeCamera({0, 1.5f, -7}, {0, 0, 0});
    Floor(Color::White());
    GameObject& slab = GameObject::Create("Slab");
    // At a height of 3.5 the slab is above the camera, which sits at 1.5, so it shades the floor
    // without hiding it from view.
    slab.GetTransform().SetPosition({0, 3.5f, 0});
    slab.AddComponent<MeshRenderer>(MeshFactory::Box({2, 0.2f, 2}), nullptr);
    GameObject& sunObject = GameObject::Create("Sun");
    sunObject.GetTransform().SetEulerAngles({90, 0, 0}); // straight down
    Light& sun = sunObject.AddComponent<Light>();
    sun.SetShadows(true);
    const Vector2 under(camera.WorldToScreenPoint({0, 0, 0}));
    // The slab is 2 units wide and the light falls straight down, so the shadow ends near x = 1,
    // and 1.8 is open floor.
    const Vector2 open(camera.WorldToScreenPoint({1.8f, 0, 0}));
    const float shaded = Luminance(RenderAndRead(under));
    const float lit = Luminance(RenderAndRead(open));
    // The shaded floor is not black, because ambient light still reaches it, so the two readings
    // are compared by ratio.
    EXPECT_LT(shaded, lit * 0.5f) << shaded << " vs " << lit;
    sun.SetShadows(false);
    // With shadows off, the same spot must match the open floor. This shows that the darkness came
    // from the shadow and not from the position of the sample.
    EXPECT_NEAR(Luminance(RenderAndRead(under)), lit, 0.05f);
}

TEST_F(GlRenderDeviceTest, PointLightsSwitchOnAndOff) {
    RenderSettings::SetAmbientLight(Color(0.1f, 0.1f, 0.1f, 1.0f));
    Camera& camera = MakeCamera({0, 4, -4}, {0, 0, 0});
    Floor(Color::White());
    GameObject& lampObject = GameObject::Create("Lamp");
    lampObject.GetTransform().SetPosition({0, 1, 0});
    Light& lamp = lampObject.AddComponent<Light>();
    lamp.SetType(LightType::Point);
    lamp.SetColor(Color(0, 1, 0, 1));
    // The lamp hangs 1 unit above the sampled point, well inside its range.
    lamp.SetRange(5);
    const Vector2 below(camera.WorldToScreenPoint({0, 0, 0}));
    const Color on = RenderAndRead(below);
    lamp.SetEnabled(false);
    // Same pixel and same scene with only the lamp switched off, so the difference between the two
    // readings is the lamp's share.
    const Color off = RenderAndRead(below);
    EXPECT_GT(on.g, off.g + 0.4f);
    EXPECT_NEAR(on.r, off.r, 0.02f); // a green light adds only green
    EXPECT_NEAR(off.g, 0.1f, 0.03f); // ambient alone
}

TEST_F(GlRenderDeviceTest, OverlayKeepsBottomLeftOriginTextureOrientationAndClips) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    auto quadrants = std::make_shared<Texture>(2, 2);
    quadrants->SetPixel(0, 0, Color(1, 0, 0, 1)); // bottom-left red
    quadrants->SetPixel(1, 1, Color(0, 0, 1, 1)); // top-right blue
    // Point sampling keeps the four texels as flat squares; smoothing would mix their colours
    // across the enlarged image.
    quadrants->SetFilter(TextureFilter::Point);
    paint = [&](DrawList2D& list) {
        // The 2 x 2 texture covers 200 x 200 pixels, so each texel fills a square of 100. Pixel
        // (50, 50) therefore shows texel (0, 0), and (150, 150) shows texel (1, 1).
        list.AddImage(quadrants, Rect(0, 0, 200, 200), Rect(0, 0, 1, 1), Color::White());
        list.PushClipRect(Rect(300, 300, 50, 50));
        // Much larger than the clip, so green may appear only from 300 to 350 on each axis. The
        // samples at 400 lie just above and just to the right of that square.
        list.AddRect(Rect(0, 0, 540, 960), Color(0, 1, 0, 1));
        list.PopClipRect();
    };
    const Color bottomLeft = RenderAndRead({50, 50});
    EXPECT_GT(bottomLeft.r, 0.9f);
    EXPECT_LT(bottomLeft.b, 0.1f);
    EXPECT_GT(RenderAndRead({150, 150}).b, 0.9f);
    EXPECT_GT(RenderAndRead({325, 325}).g, 0.9f);
    EXPECT_LT(RenderAndRead({325, 400}).g, 0.1f);
    EXPECT_LT(RenderAndRead({400, 325}).g, 0.1f);
}

TEST_F(GlRenderDeviceTest, SpritesBlendTheirAlphaOverTheScene) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    GameObject& object = GameObject::Create("Ghost");
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite(Sprite::FromTexture(std::make_shared<Texture>(100, 100, Color(1, 1, 1, 0.5f))));
    const Vector2 center(camera.WorldToScreenPoint({0, 0, 0}));
    const Color blended = RenderAndRead(center);
    // White at alpha 0.5 over black gives 0.5 x 1 + 0.5 x 0 = 0.5.
    EXPECT_NEAR(blended.r, 0.5f, 0.05f);
    EXPECT_LT(RenderAndRead(center + Vector2(200, 0)).r, 0.05f); // outside the one-unit quad: background
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(GlRenderDeviceTest, MeshWithIndicesPastItsVerticesIsRefusedNotDrawn) {
    Camera& camera = MakeCamera({0, 5, -0.001f}, {0, 0, 0});
    auto material = std::make_shared<Material>();
    material->lit = false;
    auto broken = MeshFactory::PlaneGrid(4, 4, 1, 1);
    broken->SetPath("Meshes/Broken");
    // Index 1000 is far beyond the vertices of this small grid. Two valid indices follow it so
    // that the list still consists of whole triangles.
    broken->Indices().push_back(1000);
    broken->Indices().push_back(0);
    broken->Indices().push_back(1);
    broken->MarkChanged();
    GameObject::Create("Broken").AddComponent<MeshRenderer>(broken, material);
    const Vector2 center(camera.WorldToScreenPoint({0, 0, 0}));
    // The grid's own triangles are valid and would cover this pixel, so a black reading shows that
    // the whole mesh is left out, not just the bad triangle.
    EXPECT_LT(RenderAndRead(center).r, 0.05f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Meshes/Broken"));
    // Fixed, it draws.
    broken->Indices().resize(broken->Indices().size() - 3);
    // Announces the repaired index list, so that the earlier refusal does not stick to the mesh.
    broken->MarkChanged();
    EXPECT_GT(RenderAndRead(center).r, 0.9f);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(GlRenderDeviceTest, PixelWritesUploadOnlyTheirRegionAndShow) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    auto canvas = std::make_shared<Texture>(64, 64, Color(1, 0, 0, 1));
    canvas->SetMipmaps(false);
    canvas->SetFilter(TextureFilter::Point);
    paint = [&](DrawList2D& list) {
        list.AddImage(canvas, Rect(0, 0, 64, 64), Rect(0, 0, 1, 1), Color::White());
    };
    EXPECT_GT(RenderAndRead({40, 40}).r, 0.9f);
    // Held by reference, so the checks below read the counters as they stand after later frames,
    // while whole keeps a copy of the starting value.
    const RenderStats& stats = app->GetRenderSystem().Device().Stats();
    const auto whole = stats.textureUploads;
    std::vector<std::uint8_t> blue(8 * 8 * 4, 255);
    // Clearing the first two bytes of each four leaves 0, 0, 255, 255, which is opaque blue.
    for (std::size_t i = 0; i < blue.size(); i += 4) {
        blue[i] = blue[i + 1] = 0;
    }
    // The region covers texels 36 to 43 on both axes. The canvas is drawn at one pixel per texel
    // from the origin, so pixel (40, 40) lies inside it and (20, 20) outside.
    canvas->SetPixels(36, 36, 8, 8, blue.data());
    const Color changed = RenderAndRead({40, 40});
    EXPECT_GT(changed.b, 0.9f);
    EXPECT_LT(changed.r, 0.1f);
    EXPECT_GT(RenderAndRead({20, 20}).r, 0.9f); // the rest kept
    EXPECT_EQ(stats.textureUploads, whole);
    EXPECT_EQ(stats.partialTextureUploads, 1);
    // A change of sampling needs the whole texture again.
    canvas->SetFilter(TextureFilter::Linear);
    // The pixel is not needed; the call renders the frame in which the new upload takes place.
    RenderAndRead({40, 40});
    EXPECT_EQ(stats.textureUploads, whole + 1);
}

} // namespace
} // namespace engine
