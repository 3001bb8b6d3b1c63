/*
 * Checks that canvases drawn by a UISystem arrive in the render system's frame overlay, and that
 * they stop arriving once that system is destroyed. It runs one frame with the system alive and
 * one after its scope ends.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
namespace {

class UIOnTheRenderSystem : public test::RuntimeFixture {};

TEST_F(UIOnTheRenderSystem, CanvasesReachTheFramesOverlay) {
    RenderSystem render(runtime, std::make_unique<NullRenderDevice>());
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    GameObject& panel = GameObject::Create("Panel", &root.GetTransform());
    GetOrAddRectTransform(panel).SetSizeDelta({100, 100});
    panel.AddComponent<RawImage>().SetColor(Color(0, 1, 0));
    {
        UISystem ui(runtime, &render);
        Frames(1);
        ASSERT_NE(render.LastFrame().overlay, nullptr);
        // The panel is the one graphic, a single quad. Its first vertex is the low corner: 270 -
        // 25 = 245 and 480 - 25 = 455.
        ASSERT_EQ(render.LastFrame().overlay->Vertices().size(), 4u);
        EXPECT_EQ(render.LastFrame().overlay->Vertices()[0].color, Color(0, 1, 0));
        // 100 reference units on the default 540x960 screen are 50 pixels around its centre.
        EXPECT_EQ(render.LastFrame().overlay->Vertices()[0].position, Vector2(245, 455));
    }
    // A fresh frame is needed because LastFrame would otherwise still be the one built while the
    // UI system lived.
    Frames(1);
    EXPECT_TRUE(render.LastFrame().overlay == nullptr || render.LastFrame().overlay->Empty())
        << "a UI system that is gone draws nothing";
}

} // namespace
} // namespace engine
