// The XDG user-dirs file, read for the pictures folder screenshots go to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Paths.h"
#include "fuzz/FuzzSupport.h"

UPRIGHT_FUZZ_SETUP() {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", (upright::fuzz::ScratchDir() / "config").c_str(), 1);
    // A value inherited from the environment could otherwise take the place of the file's.
    unsetenv("XDG_PICTURES_DIR");
}

UPRIGHT_FUZZ_TARGET(input) {
    upright::fuzz::WriteFile(upright::fuzz::ScratchDir() / "config/user-dirs.dirs", input.text);
    // Has to follow the write, so that the path is worked out from this input's file and not kept
    // from an earlier one.
    engine::Paths::ResetSettings();
    const auto pictures = engine::Paths::PicturesPath();
    upright::fuzz::Expect(pictures.is_absolute(), "the pictures folder is an absolute path");
}
