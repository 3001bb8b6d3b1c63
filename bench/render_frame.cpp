// One frame of the render test scene (GL under a display, e.g. Xvfb with llvmpipe; and the null device),
// and text layout of 1,000 characters.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "tests/engine/render/RenderTestScene.h"

namespace {

void RunSceneFrames(benchmark::State& state, bool nullRender) {
    engine::LogCapture quiet;
    engine::ApplicationSettings settings;
    settings.nullRender = nullRender;
    // Waiting for the display's refresh would otherwise be counted as frame cost.
    settings.window.vsync = false;
    settings.audio.nullDevice = true;
    engine::Application app(settings, std::make_unique<engine::VirtualClock>(1'700'000'000'000));
    // A headless app would report frames drawn without GL under the GL benchmark's name, so the
    // run is skipped instead.
    if (!nullRender && app.IsHeadless()) {
        state.SkipWithError("no display: run under xvfb-run for the GL frame");
        return;
    }
    engine::test::TextOverlay text;
    app.GetRenderSystem().AddOverlay(&text);
    engine::test::RenderTestScene::Build();
    app.RunFrame(); // uploads meshes, textures and glyphs once
    for (auto _ : state) {
        app.RunFrame();
    }
    state.counters["draw_calls"] = static_cast<double>(app.GetRenderSystem().Device().Stats().drawCalls);
    state.counters["width"] = engine::Screen::Width();
    state.counters["height"] = engine::Screen::Height();
    // The overlay is a local declared after app and so is destroyed before it. Removing it here
    // keeps the render system from holding a pointer to a dead object.
    app.GetRenderSystem().RemoveOverlay(&text);
}

void BM_RenderFrameGl(benchmark::State& state) {
    RunSceneFrames(state, false);
}
BENCHMARK(BM_RenderFrameGl)->Unit(benchmark::kMillisecond);

void BM_RenderFrameNull(benchmark::State& state) {
    RunSceneFrames(state, true);
}
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMicrosecond);

// About 1,000 characters of mixed Chinese, English, punctuation and colour markup.
std::string ThousandCharacters() {
    const std::string pieces[] = {"简体中文", "繁體中文", " English words ", "<color=#FF8800>彩色</color>",
                                  "，标点。"};
    std::string text;
    std::size_t characters = 0;
    // Whole pieces are appended, so no colour tag is ever cut. One round of five adds 4 + 4 + 15 +
    // 2 + 4 = 29 visible characters; 34 rounds give 986, and three more pieces end the text at
    // 1,009.
    for (int i = 0; characters < 1000; ++i) {
        const std::string& piece = pieces[i % 5];
        text += piece;
        // Piece 3 carries 15 characters of opening tag and 8 of closing tag. Taking off these 23
        // leaves its 2 visible characters. Change the number together with the markup.
        characters += engine::DecodeUtf8(piece).size() - (i % 5 == 3 ? 23 : 0);
    }
    return text;
}

// Lays out the same text with the same settings on each pass. The mesh is built anew every time,
// and its vertex count is kept outside the loop for the counter.
void BM_TextLayout1000Characters(benchmark::State& state) {
    engine::TextSettings settings;
    settings.font = engine::Font::Default();
    // Without a default font there would be no glyphs to lay out, so the benchmark reports an
    // error rather than a meaningless time.
    if (!settings.font) {
        state.SkipWithError("no font");
        return;
    }
    settings.fontSize = 28;
    settings.rect = engine::Rect(0, 0, 500, 2000);
    const std::string text = ThousandCharacters();
    engine::TextLayout(settings, text); // glyphs rasterised once; the loop measures layout
    std::size_t vertices = 0;
    for (auto _ : state) {
        const engine::TextMesh mesh = engine::TextLayout(settings, text);
        vertices = mesh.vertices.size();
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    // Six vertices, two triangles, make one glyph quad, so 6,000 vertices are reported as 1,000
    // characters. Only what produced a quad is counted, so this need not equal the length of the
    // string.
    state.counters["characters"] = static_cast<double>(vertices / 6);
}
BENCHMARK(BM_TextLayout1000Characters)->Unit(benchmark::kMicrosecond);

} // namespace
