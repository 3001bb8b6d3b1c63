// The root canvases and their scale factors are kept between frames: every change that moves them (a canvas
// coming, going, re-sorted or re-parented, a scaler's setting or the screen) shows at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class CanvasRoots : public test::UIFixture {
public:
    // The fixture's canvas ("Canvas", order 0) and B (order 1) are roots; C sits inside the first.
    CanvasRoots()
        : b(GameObject::Create("B").AddComponent<Canvas>()),
          c(GameObject::Create("C", &canvas->GetTransform()).AddComponent<Canvas>()) {
        b.SetSortingOrder(1);
    }

    static std::vector<std::string> Roots() {
        std::vector<std::string> names;
        for (const Canvas* root : Canvas::RootCanvases()) {
            names.push_back(root->GetGameObject().Name());
        }
        return names;
    }

    Canvas& First() { return *canvas; }

    Canvas& b;
    Canvas& c;
};

TEST_F(CanvasRoots, EveryChangeShowsInTheRootListAtOnce) {
    struct Case {
        const char* name;
        std::function<void(CanvasRoots&)> change;
        std::vector<std::string> roots;
    };
    const std::vector<Case> cases = {
        {"as built", [](auto&) {}, {"Canvas", "B"}},
        {"B sorted first", [](auto& f) { f.b.SetSortingOrder(-1); }, {"B", "Canvas"}},
        {"the first canvas's object off", [](auto& f) { f.First().GetGameObject().SetActive(false); }, {"B"}},
        {"and on", [](auto& f) { f.First().GetGameObject().SetActive(true); }, {"B", "Canvas"}},
        {"C taken out to the top",
         [](auto& f) { f.c.GetTransform().SetParent(nullptr); },
         {"B", "Canvas", "C"}},
        {"B switched off", [](auto& f) { f.b.SetEnabled(false); }, {"Canvas", "C"}},
        {"a new canvas on top",
         [](auto&) { GameObject::Create("D").AddComponent<Canvas>().SetSortingOrder(5); },
         {"Canvas", "C", "D"}},
        {"C back inside",
         [](auto& f) { f.c.GetTransform().SetParent(&f.First().GetTransform()); },
         {"Canvas", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roots(); // asked before the change, so a kept answer would be stale
        c.change(*this);
        EXPECT_EQ(Roots(), c.roots);
    }
}

TEST_F(CanvasRoots, TheScaleFactorFollowsItsScalerAndTheScreen) {
    CanvasScaler& scaler = *canvas->GetGameObject().GetComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f) << "1080 x 1920 at the reference resolution";
    scaler.SetReferenceResolution({540, 960});
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    Screen::SetSize(540, 960);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    scaler.SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler.SetConstantScaleFactor(3);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 3.0f);
    DestroyImmediate(&scaler);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f) << "no scaler: one pixel per unit";
}

} // namespace
} // namespace engine
