// A --chain of room templates: what is taken names templates under Prefab/Room/ and nothing else, and what is
// refused says why and leaves the rooms as they were.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/upright-sim/SimOptions.h"
#include "fuzz/FuzzSupport.h"

using namespace upright;

UPRIGHT_FUZZ_TARGET(input) {
    const std::string text(input.text);
    std::vector<std::string> rooms{"kept"};
    std::string error;
    if (!sim::ParseChain(text, rooms, error)) {
        fuzz::Expect(!error.empty(), "a refusal says why");
        fuzz::Expect(rooms.size() == 1 && rooms[0] == "kept", "a refused chain is not half-read");
        return;
    }
    fuzz::Expect(!rooms.empty(), "a chain names a room");
    for (const std::string& room : rooms) {
        fuzz::Expect(!room.empty() && room.find('/') == std::string::npos &&
                         room.find('.') == std::string::npos && room.find('\\') == std::string::npos,
                     "a room is a template name, no path");
    }
}
