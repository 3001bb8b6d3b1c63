#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/upright-sim/LevelSession.h"

namespace upright::sim {

// A booted world kept for the children this process forks: a child plays its level on the copy instead of
// booting a fresh program, which saves the boot (about 90 ms) per child and plays exactly the same, as the
// boot does not depend on the level.
void KeepBootedSession(std::unique_ptr<LevelSession> session);
bool HasBootedSession();
// Does here, once, what every forked child would otherwise do first into pages of its own: finds the assets
// folder, parses every template under the resources' Prefab folder and every animator controller and keeps
// them (neither changes once parsed), loads the default font and sets up the cipher the saved preferences go
// through. Nothing of
// it draws from the random source, so a child plays as before.
void PrepareForChildren();

// Sessions started from now on play this chain of room templates at that level position instead of their
// level's rooms from the table (an empty chain goes back to the table).
void PlayRoomChain(const std::vector<std::string>& rooms, int levelPos);

// Whether sessions started from now on take the triple-jump pickup's offer (LevelSession::SetTakesPickup).
void TakePickupOffers(bool take);

// The session a mode plays its level on: in a forked child, the kept booted one when its seed matches; else a
// fresh one, owned by `fresh`. observe hears every physics step from the level's start on. Null, with the
// error, when the level cannot be built.
LevelSession* StartLevelSession(int level, std::uint64_t seed, std::unique_ptr<LevelSession>& fresh,
                                std::string& error, std::function<void(const StepSample&)> observe = {});

} // namespace upright::sim
