/*
 * Checks how CanvasScaler turns a screen size into a scale factor, and that the canvas then covers
 * the screen exactly. Some tests go through the fixture's canvas: they set the screen or the
 * scaler, force an update and read rectangles in pixels. Others ask ScaleFactorFor() on a scaler
 * without a canvas, which needs neither a screen change nor an update. The expected numbers rest
 * on a reference resolution of 1080x1920.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class CanvasScaling : public test::UIFixture {};

// Halfway, the logarithms of the width and height ratios are averaged, so the scale is the square
// root of their product. For 1920x1080 that is sqrt(1.778 * 0.5625) = 1.
TEST_F(CanvasScaling, ScalesReferenceResolutionToTheScreenMatchingHalfway) {
    struct Case {
        int width, height;
        float scale;
    } const cases[] = {
        {540, 960, 0.5f},         {1080, 1920, 1.0f},
        {1920, 1080, 1.0f},       // twice the width ratio, half the height ratio: the log blend cancels
        {1280, 720, 2.0f / 3.0f}, // sqrt(1280/1080 * 720/1920)
        {1080, 2340, 1.10397f},   // a tall phone: sqrt(2340/1920)
    };
    GameObject& child = Node("Child", {0, 0}, {100, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-3);
        // The canvas is sized in units so that units times scale give the screen: at 1280x720 it
        // is 1920x1080 units, times 2/3.
        const Rect screen = GetOrAddRectTransform(canvas->GetGameObject()).WorldRect();
        EXPECT_NEAR(screen.x, 0, 1e-2);
        EXPECT_NEAR(screen.y, 0, 1e-2);
        EXPECT_NEAR(screen.width, c.width, 1e-2);
        EXPECT_NEAR(screen.height, c.height, 1e-2);
        const Rect node = GetOrAddRectTransform(child).WorldRect();
        EXPECT_NEAR(node.width, 100 * c.scale, 1e-2);
        EXPECT_NEAR(node.Center().x, c.width / 2.0f, 1e-2);
        EXPECT_NEAR(node.Center().y, c.height / 2.0f, 1e-2);
    }
}

TEST_F(CanvasScaling, MatchFactorPicksWidthOrHeight) {
    CanvasScaler& scaler = GameObject::Create("Scaler").AddComponent<CanvasScaler>();
    // 0 takes the width ratio alone and 1 the height ratio alone; nothing is blended at either
    // end.
    scaler.SetMatchWidthOrHeight(0);
    EXPECT_NEAR(scaler.ScaleFactorFor({1920, 1080}), 1920.0f / 1080.0f, 1e-4);
    scaler.SetMatchWidthOrHeight(1);
    EXPECT_NEAR(scaler.ScaleFactorFor({1920, 1080}), 1080.0f / 1920.0f, 1e-4);
    scaler.SetUiScaleMode(ScaleMode::ConstantPixelSize);
    // In this mode the size passed in plays no part, and the constant factor is 1 until it is set.
    EXPECT_EQ(scaler.ScaleFactorFor({1920, 1080}), 1.0f);
}

// Shrink takes the smaller of the two ratios. For 768x1024 they are 0.711 and 0.533, so the scale
// is 0.533 and the reference area covers 576x1024 pixels.
TEST_F(CanvasScaling, ShrinkKeepsTheWholeReferenceAreaOnScreen) {
    CanvasScaler& scaler = GameObject::Create("Scaler").AddComponent<CanvasScaler>();
    scaler.SetScreenMatchMode(ScreenMatchMode::Shrink);
    const struct {
        float width, height, scale;
    } cases[] = {
        {540, 960, 0.5f},            // 9:16, as the reference
        {768, 1024, 1024 / 1920.0f}, // 3:4: the height decides
        {540, 1260, 0.5f},           // 9:21: the width decides
        {360, 960, 1 / 3.0f},        // narrow
        {540, 600, 600 / 1920.0f},   // short
    };
    for (const auto& c : cases) {
        const float scale = scaler.ScaleFactorFor({c.width, c.height});
        EXPECT_NEAR(scale, c.scale, 1e-5) << c.width << "x" << c.height;
        EXPECT_LE(1080 * scale, c.width + 1e-3) << "the reference width is on screen";
        EXPECT_LE(1920 * scale, c.height + 1e-3) << "the reference height is on screen";
    }
}

// A ratio of zero has no finite logarithm, and a scale of zero cannot divide the screen into
// units, so these inputs need handling of their own.
TEST_F(CanvasScaling, ExtremeScreensAndFactorsKeepAFiniteCanvasCoveringTheScreen) {
    struct Case {
        const char* name;
        int width, height;
        ScaleMode mode;
        float constant;
    } const cases[] = {
        {"minimised", 0, 0, ScaleMode::ScaleWithScreenSize, 1},
        {"a thin strip", 100000, 1, ScaleMode::ScaleWithScreenSize, 1},
        {"a tall strip", 1, 100000, ScaleMode::ScaleWithScreenSize, 1},
        {"a zero constant factor", 1080, 1920, ScaleMode::ConstantPixelSize, 0},
        {"a negative constant factor", 1080, 1920, ScaleMode::ConstantPixelSize, -2},
    };
    CanvasScaler& scaler = *canvas->GetGameObject().GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        // The scaler is shared by all cases, so each one sets both the mode and the factor.
        scaler.SetUiScaleMode(c.mode);
        scaler.SetConstantScaleFactor(c.constant);
        Canvas::ForceUpdateCanvases();
        const float scale = canvas->ScaleFactor();
        EXPECT_TRUE(std::isfinite(scale) && scale > 0) << scale;
        const Rect screen = GetOrAddRectTransform(canvas->GetGameObject()).WorldRect();
        // The size is read back from Screen, and the tolerance grows with it: 1000 pixels for a
        // width of 100000, but 0.01 for a width of 1.
        EXPECT_NEAR(screen.width, Screen::Width(), 1e-2 * Screen::Width());
        EXPECT_NEAR(screen.height, Screen::Height(), 1e-2 * Screen::Height());
    }
}

} // namespace
} // namespace engine
