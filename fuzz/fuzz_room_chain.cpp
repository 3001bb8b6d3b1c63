// A --chain of room templates: what is taken names templates under Prefab/Room/ and nothing else, and what is
// refused says why and leaves the rooms as they were.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/upright-sim/SimOptions.h"
#include "fuzz/FuzzSupport.h"

using namespace upright;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> rooms{"kept"};
    std::string error;
    if (!sim::ParseChain(text, rooms, error)) {
        fuzz::Expect(!error.empty(), "a refusal says why");
        fuzz::Expect(rooms.size() == 1 && rooms[0] == "kept", "a refused chain is not half-read");
        return 0;
    }
    fuzz::Expect(!rooms.empty(), "a chain names a room");
    for (const std::string& room : rooms) {
        fuzz::Expect(!room.empty() && room.find('/') == std::string::npos &&
                         room.find('.') == std::string::npos && room.find('\\') == std::string::npos,
                     "a room is a template name, no path");
    }
    return 0;
}
