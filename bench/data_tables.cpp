// Cost of the table and text layer: parsing the shipped text table, and text lookups as screens do them
// (by id, in the current language, formatted and coloured).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/CsvReader.h"
#include "game/data/TextUtility.h"

namespace {

std::string ShippedText() {
    std::ifstream file(engine::Paths::StreamingAssetsPath() / "Table" / "Txt.csv", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void BM_CsvReadTxtTable(benchmark::State& state) {
    const std::string text = ShippedText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(upright::CsvReader::Read(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CsvReadTxtTable);

void BM_GetText(benchmark::State& state) {
    upright::TextUtility::GetText(7, upright::SystemLanguage::English); // loads the table once
    for (auto _ : state) {
        benchmark::DoNotOptimize(upright::TextUtility::GetText(7, upright::SystemLanguage::English));
    }
}
BENCHMARK(BM_GetText);

void BM_GetTextAndFormatColoured(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(upright::TextUtility::GetTextAndFormat(34, "-3", upright::CommonColor::Red));
    }
}
BENCHMARK(BM_GetTextAndFormatColoured);

} // namespace
