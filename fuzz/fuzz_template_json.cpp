// Template and scene documents as raw JSON: parsed, and when they parse, built and run for a few frames.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzStage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    upright::fuzz::QuietLog();
    upright::fuzz::Stage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::Template::Parse(json, "fuzz.json");
    if (parsed) {
        upright::fuzz::Expect(!parsed->Roots().empty(), "a parsed template has a root");
        upright::fuzz::BuildAndRun(*parsed);
    }
    return 0;
}
