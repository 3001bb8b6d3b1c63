// The verifier's solutions file: what reads is written back and reads again as the same proofs, and what is
// refused names the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/upright-sim/SolutionsFile.h"
#include "fuzz/FuzzSupport.h"

using namespace upright;

UPRIGHT_FUZZ_TARGET(input) {
    const std::string text(input.text);
    std::string error;
    const auto file = sim::ParseSolutions(text, "solutions.json", error);
    if (!file) {
        fuzz::Expect(error.rfind("solutions.json: ", 0) == 0, "a refusal names the file");
        return;
    }
    for (const auto& [level, solution] : file->levels) {
        fuzz::Expect(level >= 0 && solution.kicks >= 0, "levels and kicks read are counts");
    }
    // Writing may refuse (a time too large to round), but what it writes must read back.
    const auto path = fuzz::ScratchDir() / "solutions.json";
    if (sim::WriteSolutions(path, *file, error)) {
        const auto back = sim::ReadSolutions(path, error);
        fuzz::Expect(back.has_value(), "a written file reads back");
        fuzz::Expect(back->seed == file->seed && back->levels.size() == file->levels.size(),
                     "a written file holds the same levels");
        for (const auto& [level, solution] : file->levels) {
            fuzz::Expect(back->levels.at(level).pickup == solution.pickup, "a taken pickup stays taken");
        }
    }
}
