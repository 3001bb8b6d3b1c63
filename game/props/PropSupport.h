#pragma once
// What the world props share: telling the bottle apart, carrying it, sounds by path, switching and tipping
// bodies, and telling a sleeping room from one taken down.
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace upright {

// Whether the other party of a contact or trigger is the bottle (tag "Player").
bool IsPlayer(const engine::Collision& collision);
bool IsPlayer(const engine::Collider& other);

// Makes the bottle a child of carrier (keeping where it is), so it rides along.
void CarryBottle(engine::Transform& carrier);
// Puts the bottle back at the scene root, where it is.
void DropBottle();
// Drops the bottle only if it rides under carrier: a carrier going away must not take the bottle with it.
void DropBottleFrom(const engine::Transform& carrier);

// Flat sound by path below "Audio/" ("SoundEffect/light_on"), and its stop.
void PlaySound(const std::string& path);
void StopSound(const std::string& path);
// Positional sound from the scene object of trans.
void PlaySoundAt(engine::Transform& trans, const std::string& path, bool loop = false);

// Whether the prop goes inactive, or comes back, only because its room sleeps or wakes (RoomDef::SetAsleep).
// A sleeping room keeps its props as they are, so their resets on deactivation (and restarts on
// activation) skip a sleep and serve a room taken down; what would run on while asleep still stops.
bool RoomSleeps(const engine::Component& prop);

// Turns the body, through the physics rotation and the shortest way, to rotation degrees about world Z over
// seconds, then lets it fall under physics (a swinging chair, a rolling log).
engine::Tween TurnThenFall(engine::Rigidbody& body, float rotation, float seconds);

void SetKinematic(const std::vector<engine::Ref<engine::Rigidbody>>& bodies, bool kinematic);

// Where a mover anchored to its parent stands: the parent's world position plus offset (the world origin
// plus offset without a parent).
engine::Vector3 AnchoredPosition(const engine::Transform& mover, const engine::Vector3& offset);

} // namespace upright
