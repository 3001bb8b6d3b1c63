// Cost of one window on screen: a prompt-sized window of 60 nodes (40 panels and buttons, 20 texts
// holding 1,000 characters in all, Chinese and English) laid out and turned into the 2D draw list, with
// meshes cached, with every text rebuilt, and with a gradient and letter spacing on every text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ui/GradientText.h"
#include "game/ui/TextExt.h"
#include "game/ui/TextSpacingWithOutline.h"
#include "game/ui/UIWindow.h"

namespace {

// The 40 panels form a grid of 5 columns and 8 rows, because the constructor derives the column
// from i % 5 and the row from i / 5.
constexpr int PANELS = 40;
constexpr int TEXTS = 20;
// 50 characters per text: 20 × 50 = 1,000.
const std::string LINE = "体力不足！观看一段视频即可获得三十点体力。Watch a video for +30 stamina!!";

// Builds the window in the constructor body, after the runtime member exists, since the objects
// are created in that runtime's scene. The pointers in texts refer to components owned by scene
// objects, so they are good only until the destructor clears the scene.
struct WindowScene {
    engine::Runtime runtime{std::make_unique<engine::VirtualClock>(1'700'000'000'000)};
    std::vector<engine::Text*> texts;

    explicit WindowScene(bool effects) {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        engine::GameObject& window = engine::GameObject::Create("Bench_Window", &canvas.GetTransform());
        engine::GetOrAddRectTransform(window).Stretch();
        window.AddComponent<upright::UIWindow>();
        for (int i = 0; i < PANELS; ++i) {
            engine::GameObject& panel =
                engine::GameObject::Create("panel" + std::to_string(i), &window.GetTransform());
            // The division i / 5 is done on integers before the scaling, so it yields whole rows.
            // Panel 7 is column 2, row 1 and lands at (0, -500); panel 39 is column 4, row 7 and
            // lands at (400, 700).
            engine::GetOrAddRectTransform(panel).SetPlacement(
                {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {(i % 5) * 200.0f - 400, (i / 5) * 200.0f - 700},
                {180, 120});
            panel.AddComponent<engine::Image>().SetColor(engine::Color::FromBytes(255, 159, 67));
        }
        for (int i = 0; i < TEXTS; ++i) {
            engine::GameObject& node =
                engine::GameObject::Create("text" + std::to_string(i), &window.GetTransform());
            // Texts are stacked 90 apart, from -900 for the first to 810 for the twentieth.
            engine::GetOrAddRectTransform(node).SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                             {0, i * 90.0f - 900}, {1000, 80});
            auto& text = node.AddComponent<upright::TextExt>();
            text.SetFontSize(36);
            text.SetText(LINE);
            if (effects) {
                node.AddComponent<upright::GradientText>();
                node.AddComponent<upright::TextSpacingWithOutline>();
            }
            texts.push_back(&text);
        }
        engine::DrawList2D warm;
        engine::UISystem::BuildDrawList(warm); // glyphs into the atlas before timing
    }
    // The body runs before the members are destroyed, so the objects go while the runtime is still
    // alive.
    ~WindowScene() { runtime.GetScene().DestroyAll(); }
};

// Nothing in the loop changes the tree, so this is the price of a forced update on an unchanged
// window.
void BM_WindowLayout(benchmark::State& state) {
    WindowScene scene(false);
    for (auto _ : state) {
        engine::Canvas::ForceUpdateCanvases();
    }
}
BENCHMARK(BM_WindowLayout);

// No text is marked dirty between iterations, so meshes built by the warm-up pass can be reused.
void BM_WindowDrawListCached(benchmark::State& state) {
    WindowScene scene(false);
    engine::DrawList2D list;
    for (auto _ : state) {
        // The list is shared by all iterations; without clearing, geometry would pile up and the
        // counters below would no longer describe one window.
        list.Clear();
        engine::UISystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_WindowDrawListCached);

void BM_WindowDrawListTextsRebuilt(benchmark::State& state) {
    WindowScene scene(state.range(0) != 0);
    engine::DrawList2D list;
    for (auto _ : state) {
        // Marking the texts is part of the timed work, along with the rebuild it causes.
        for (engine::Text* text : scene.texts) {
            text->SetVerticesDirty();
        }
        list.Clear();
        engine::UISystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
}
// Runs the benchmark twice, first with plain texts, then with both effect components on every
// text.
BENCHMARK(BM_WindowDrawListTextsRebuilt)->Arg(0)->Arg(1)->ArgName("effects");

} // namespace
