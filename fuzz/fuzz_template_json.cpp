// Template and scene documents as raw JSON: parsed, and when they parse, built and run for a few frames.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzStage.h"
#include "fuzz/FuzzSupport.h"

UPRIGHT_FUZZ_SETUP() {
    upright::fuzz::Stage();
}

UPRIGHT_FUZZ_TARGET(input) {
    const std::string_view json = input.text;
    const auto parsed = engine::Template::Parse(json, "fuzz.json");
    if (parsed) {
        upright::fuzz::Expect(!parsed->Roots().empty(), "a parsed template has a root");
        upright::fuzz::BuildAndRun(*parsed);
    }
}
