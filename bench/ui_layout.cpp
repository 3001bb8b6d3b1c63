// Layout and draw-list building for a typical window: 60 nodes (panels, buttons with labels, icons) and
// 1,000 characters of text, on a 1080x1920 screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

// Builds the window once per benchmark, outside the timed loop. The log capture and the runtime
// are declared first, so both exist before the constructor body creates objects. The canvas,
// window and content pointers own nothing: they point into the scene, which the destructor empties
// while the runtime is still alive.
struct Window {
    Window() : runtime(std::make_unique<VirtualClock>(0)) {
        // The size is set before the canvas exists, so its first update already works with
        // 1080x1920.
        Screen::SetSize(1080, 1920);
        GameObject& root = GameObject::Create("Canvas");
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        Canvas::ForceUpdateCanvases();
        window = &GameObject::Create("Window", &root.GetTransform());
        GetOrAddRectTransform(*window).Stretch();
        window->AddComponent<CanvasGroup>();
        // The count starts at 1 for the window itself; the canvas root above it is not included.
        int nodes = 1;
        // 14 buttons of 3 nodes (button, label, icon) and 4 panels with 4 children: 1 + 42 + 16 + 1 text
        // = 60.
        for (int i = 0; i < 14; ++i) {
            GameObject& button = GameObject::Create("btn" + std::to_string(i), &window->GetTransform());
            // Two columns hang from the top centre. The remainder picks x -150 or 150 and the
            // integer division picks the row: button 5 sits at x 150, y -100 - 110 * 2 = -320. At
            // 280x100 the buttons keep gaps of 20 across and 10 down, so none overlap.
            GetOrAddRectTransform(button).SetPlacement({0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                                       {(i % 2) * 300.0f - 150, -100.0f - 110 * (i / 2)},
                                                       {280, 100});
            button.AddComponent<Image>();
            button.AddComponent<Button>();
            GameObject& label = GameObject::Create("txt", &button.GetTransform());
            GetOrAddRectTransform(label).Stretch();
            Text& text = label.AddComponent<Text>();
            text.SetFontSize(36);
            text.SetAlignment(TextAnchor::MiddleCenter);
            text.SetText("Button " + std::to_string(i));
            GameObject& icon = GameObject::Create("icon", &button.GetTransform());
            GetOrAddRectTransform(icon).SetPlacement({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {60, 60});
            icon.AddComponent<Image>();
            nodes += 3;
        }
        for (int p = 0; p < 4; ++p) {
            GameObject& panel = GameObject::Create("panel" + std::to_string(p), &window->GetTransform());
            // The panels stretch across the window less 40 units and stack up from the bottom at
            // 100, 250, 400 and 550. With a height of 140 there are 10 units between them.
            GetOrAddRectTransform(panel).SetPlacement({0, 0}, {1, 0}, {0.5f, 0}, {0, 100.0f + 150 * p},
                                                      {-40, 140});
            panel.AddComponent<Image>().SetType(Image::Type::Sliced);
            for (int c = 0; c < 3; ++c) {
                GameObject& child = GameObject::Create("c", &panel.GetTransform());
                // The three children are anchored at 0.25, 0.5 and 0.75 of the panel's width.
                GetOrAddRectTransform(child).SetPlacement({0.25f * (c + 1), 0.5f}, {0.25f * (c + 1), 0.5f},
                                                          {0.5f, 0.5f}, {0, 0}, {100, 100});
                child.AddComponent<Image>().SetColor(Color(0.2f, 0.6f, 0.9f));
            }
            // One panel and its three children; four rounds add the 16 of the sum above.
            nodes += 4;
        }
        GameObject& body = GameObject::Create("txtContent", &window->GetTransform());
        GetOrAddRectTransform(body).SetPlacement({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-80, 600});
        content = &body.AddComponent<Text>();
        content->SetFontSize(32);
        std::string text;
        while (text.size() < 1000) {
            text += "Kick the bottle <color=#FFCC00>upright</color> onto the table. ";
        }
        // Each sentence is 63 ASCII bytes, so the loop stops at 16 * 63 = 1,008 and this cuts the
        // last 8, the word "table." with its spaces. The cut falls after the closing tag, so the
        // markup stays whole. Tags are part of the 1,000: 16 * 23 = 368 bytes, which leaves 632
        // visible characters. Check the cut again if the sentence changes.
        text.resize(1000);
        content->SetText(text);
        ++nodes;
        nodeCount = nodes;
        // A first draw list is built and thrown away here, so that the cost of creating the meshes
        // stays out of the benchmarks that measure cached ones.
        DrawList2D warm;
        UISystem::BuildDrawList(warm);
    }
    ~Window() { runtime.GetScene().DestroyAll(); }

    LogCapture log;
    Runtime runtime;
    Canvas* canvas = nullptr;
    GameObject* window = nullptr;
    Text* content = nullptr;
    int nodeCount = 0;
};

// Writing the layout of every node after the window's root moved.
void BM_UILayout(benchmark::State& state) {
    Window w;
    RectTransform& root = GetOrAddRectTransform(*w.window);
    float x = 0;
    for (auto _ : state) {
        root.SetAnchoredPosition({x, 0});
        // Switching between 0 and 1 gives the root a different position on each pass; a constant
        // one would leave nothing to lay out again.
        x = x == 0 ? 1.0f : 0.0f;
        Canvas::ForceUpdateCanvases();
    }
    state.counters["nodes"] = w.nodeCount;
}
BENCHMARK(BM_UILayout);

// A frame's draw list with cached meshes (nothing changed).
void BM_UIDrawList(benchmark::State& state) {
    Window w;
    DrawList2D list;
    for (auto _ : state) {
        // Without this the vertices of every pass would pile up. Clearing first also means that
        // the counters after the loop describe a single frame.
        list.Clear();
        UISystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
    state.counters["draws"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_UIDrawList);

// A frame where the 1,000-character text changed: layout of the text, then the draw list.
void BM_UIDrawListWithTextRebuild(benchmark::State& state) {
    Window w;
    DrawList2D list;
    for (auto _ : state) {
        // Marks the text's mesh as stale without touching the string, so each pass rebuilds the
        // same text and does the same work.
        w.content->SetVerticesDirty();
        list.Clear();
        UISystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
}
BENCHMARK(BM_UIDrawListWithTextRebuild);

// Every mesh rebuilt (a resize of the screen).
void BM_UIDrawListAllDirty(benchmark::State& state) {
    Window w;
    DrawList2D list;
    int size = 0;
    for (auto _ : state) {
        // The exclusive or flips size between 2 and 0, so the width goes 1082, 1080, 1082 and
        // differs from the previous pass every time. Setting the same size again would not be a
        // resize.
        Screen::SetSize(1080 + (size ^= 2), 1920);
        list.Clear();
        UISystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
}
BENCHMARK(BM_UIDrawListAllDirty);

// The raycast of one pointer position through the window.
void BM_UIRaycast(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        // The point lies halfway across the 1080-wide screen. Nothing in the window changes
        // between passes, so each query meets the same tree.
        benchmark::DoNotOptimize(Canvas::RaycastAll({540, 1500}));
    }
}
BENCHMARK(BM_UIRaycast);

} // namespace
