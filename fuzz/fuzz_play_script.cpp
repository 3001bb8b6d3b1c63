// upright-sim's play scripts: a script that reads holds only steps that can be played (a wait of at most a
// day), and one that does not read says which line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/upright-sim/PlayScript.h"
#include "fuzz/FuzzSupport.h"

using namespace upright;

UPRIGHT_FUZZ_TARGET(input) {
    const std::string text(input.text);
    std::string error;
    const auto script = PlayScript::Parse(text, error);
    if (!script) {
        fuzz::Expect(error.rfind("script line ", 0) == 0, "a refusal names its line");
        return;
    }
    for (const PlayScript::Step& step : script->steps) {
        fuzz::Expect(step.seconds >= 0 && step.seconds <= 24 * 3600, "a wait is a time of at most a day");
        fuzz::Expect(step.line >= 1, "a step knows its line");
    }
}
