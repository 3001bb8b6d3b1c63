#pragma once
// A headless game runtime shared by the fuzz programs that build what they parse, over the shipped assets
// (resource references in fuzzed documents then find real files).
#include "engine/app/HeadlessRunner.h"
#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "fuzz/FuzzSupport.h"

namespace upright::fuzz {

inline engine::HeadlessRunner& Stage() {
    static engine::HeadlessRunner* runner = [] {
        engine::Paths::SetAssetsRoot(std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets");
        engine::Paths::SetPersistentDataPath(ScratchDir() / "data");
        return new engine::HeadlessRunner(1'700'000'000'000); // lives for the process, like the game's
    }();
    return *runner;
}

// Builds every root of the template, runs two frames and clears the scene again.
inline void BuildAndRun(const engine::Template& parsed) {
    engine::Runtime& runtime = Stage().GetRuntime();
    parsed.InstantiateAll();
    runtime.Step(1.0 / 60.0);
    runtime.Step(1.0 / 60.0);
    runtime.GetScene().DestroyAll();
    runtime.Step(1.0 / 60.0);
}

} // namespace upright::fuzz
