// The XDG user-dirs file, read for the pictures folder screenshots go to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Paths.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    upright::fuzz::QuietLog();
    // A fixed home keeps results the same on every machine, whoever runs it.
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", (upright::fuzz::ScratchDir() / "config").c_str(), 1);
    // Cleared so that the folder is not taken from the caller's environment.
    unsetenv("XDG_PICTURES_DIR");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    upright::fuzz::WriteFile(upright::fuzz::ScratchDir() / "config/user-dirs.dirs",
                             std::string_view(reinterpret_cast<const char*>(data), size));
    // Comes after the write and before the query, so that settings from the previous input do not
    // answer for this one.
    engine::Paths::ResetSettings();
    const auto pictures = engine::Paths::PicturesPath();
    upright::fuzz::Expect(pictures.is_absolute(), "the pictures folder is an absolute path");
    return 0;
}
