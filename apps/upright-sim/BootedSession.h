#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "apps/upright-sim/LevelSession.h"

namespace upright::sim {

// A booted world kept for the children this process forks: a child plays its level on the copy instead of
// booting a fresh program, which saves the boot (about 90 ms) per child and plays exactly the same, as the
// boot does not depend on the level.
void KeepBootedSession(std::unique_ptr<LevelSession> session);
bool HasBootedSession();
// Parses every template under the resources' Prefab folder once here and keeps them: the forked children
// then find them loaded (templates do not change once parsed) instead of each parsing its rooms, props and
// characters again into pages of its own.
void KeepTemplatesForChildren();

// The session a mode plays its level on: in a forked child, the kept booted one when its seed matches; else a
// fresh one, owned by `fresh`. observe hears every physics step from the level's start on. Null, with the
// error, when the level cannot be built.
LevelSession* StartLevelSession(int level, std::uint64_t seed, std::unique_ptr<LevelSession>& fresh,
                                std::string& error, std::function<void(const StepSample&)> observe = {});

} // namespace upright::sim
