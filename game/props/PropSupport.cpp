/*
 * Helpers the props call from their collision, trigger and deactivation handlers. The bottle and
 * the audio manager are looked up on each call and tested, so a prop may call these while neither
 * exists and nothing happens. Carrying is done purely by parenting: the bottle's parent is the
 * only record of who carries it.
 */
#include "game/props/PropSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Play3DSoundParam.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/RoomDef.h"

namespace upright {

bool IsPlayer(const engine::Collision& collision) {
    const engine::GameObject* other = collision.GetGameObject();
    // A contact without a game object counts as not the bottle.
    return other != nullptr && other->CompareTag(engine::Tags::PLAYER);
}

bool IsPlayer(const engine::Collider& other) {
    return other.GetGameObject().CompareTag(engine::Tags::PLAYER);
}

void CarryBottle(engine::Transform& carrier) {
    if (BottleControl* bottle = BottleControl::Instance()) {
        bottle->GetTransform().SetParent(&carrier);
    }
}

void DropBottle() {
    if (BottleControl* bottle = BottleControl::Instance()) {
        bottle->GetTransform().SetParent(nullptr);
    }
}

void DropBottleFrom(const engine::Transform& carrier) {
    BottleControl* bottle = BottleControl::Instance();
    // The parent test keeps a carrier that goes away from pulling the bottle off another one it
    // has since moved to.
    if (bottle != nullptr && bottle->GetTransform().IsChildOf(carrier)) {
        bottle->GetTransform().SetParent(nullptr);
    }
}

void PlaySound(const std::string& path) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(path);
    }
}

void StopSound(const std::string& path) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Stop(path);
    }
}

void PlaySoundAt(engine::Transform& trans, const std::string& path, bool loop) {
    if (AudioManager* audio = AudioManager::Instance()) {
        Play3DSoundParam param;
        param.trans = &trans;
        param.name = path;
        param.loop = loop;
        audio->PlayAtTransform(param);
    }
}

bool RoomSleeps(const engine::Component& prop) {
    const RoomDef* room = prop.GetGameObject().GetComponentInParent<RoomDef>(true);
    // A prop with no room above it never counts as asleep, so its resets run on every
    // deactivation.
    return room != nullptr && room->Asleep();
}

// This does not make the body kinematic; it only clears that flag once the turn completes. A
// caller that wants gravity held off during the turn has to set it beforehand.
engine::Tween TurnThenFall(engine::Rigidbody& body, float rotation, float seconds) {
    engine::Rigidbody* turned = &body;
    return engine::Tween::To([turned] { return turned->Rotation(); },
                             [turned](engine::Quaternion value) { turned->MoveRotation(value); },
                             engine::EulerToQuaternion(engine::Vector3(0, 0, rotation)), seconds)
        .SetTarget(turned)
        .SetFixedStep()
        .OnComplete([falls = engine::Ref<engine::Rigidbody>(turned)] {
            if (falls) {
                falls->SetIsKinematic(false);
            }
        });
}

void SetKinematic(const std::vector<engine::Ref<engine::Rigidbody>>& bodies, bool kinematic) {
    for (const auto& body : bodies) {
        if (body) {
            body->SetIsKinematic(kinematic);
        }
    }
}

engine::Vector3 AnchoredPosition(const engine::Transform& mover, const engine::Vector3& offset) {
    const engine::Transform* parent = mover.Parent();
    // The offset is added along the world axes, so the parent's rotation and scale do not affect
    // it: a parent at (2, 1, 0) and an offset of (0, 3, 0) give (2, 4, 0).
    return (parent != nullptr ? parent->Position() : engine::Vector3(0.0f)) + offset;
}

} // namespace upright
