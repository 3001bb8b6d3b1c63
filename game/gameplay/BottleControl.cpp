/*
 * Launches the bottle, steers its flight in fixed steps and decides from contacts whether it lands
 * or loses. Kick sets the velocity and plans the flip (startAngle, finishAngle, jumpHalfTime);
 * FixedUpdate then applies gravity and has SmartFlipBottle play that plan until Land or
 * ReviveAtPosition clears mIsInAir. OnCollisionEnter sorts contacts into a loss, a landing or
 * neither, and Land reports a finished flight through EVENT_BOTTLE_LAND.
 */
#include "game/gameplay/BottleControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/CameraFollow.h"
#include "game/platform/NativeBrige.h"

namespace upright {

UPRIGHT_COMPONENT(BottleControl);

namespace {

constexpr float RAD_TO_DEG = 57.29578f;
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
// Downward acceleration while mIsInAir is false; in flight the gravity field takes its place.
constexpr float GROUNDED_GRAVITY = 9.8f;
constexpr float TUMBLE_SPEED = 150.0f;
// Contacts this many frames after a kick still belong to the take-off.
constexpr int KICK_GUARD_FRAMES = 3;

} // namespace

BottleControl::BottleControl() = default;
BottleControl::~BottleControl() = default;

engine::Rigidbody* BottleControl::Body() const {
    return body.Get();
}

void BottleControl::DescribeFields(engine::ComponentFields<BottleControl>& fields) {
    fields.Field("m_KickPower", &BottleControl::m_KickPower)
        .Field("torqPower", &BottleControl::torqPower)
        .Field("m_flipLimit", &BottleControl::m_flipLimit)
        .Field("overshootTimeKoeff", &BottleControl::overshootTimeKoeff)
        .Field("gravity", &BottleControl::gravity)
        .Field("speedKoeff", &BottleControl::speedKoeff)
        .Field("body", &BottleControl::body)
        .Field("steam", &BottleControl::steam)
        .Field("box", &BottleControl::box)
        .Field("m_tripleJump", &BottleControl::m_tripleJump)
        .Field("m_tripleEff", &BottleControl::m_tripleEff);
}

void BottleControl::Awake() {
    s_Instance = this;
}

void BottleControl::Start() {
    EventDispatcher::AddEventListener(EventID::GAME_OVER, Callback<>(this, &BottleControl::GameOver));
    EventDispatcher::AddEventListener(EventID::EVENT_LEVEL_WIN, Callback<>(this, &BottleControl::Win));
}

void BottleControl::OnDestroy() {
    EventDispatcher::RemoveEventListener(EventID::GAME_OVER, Callback<>(this, &BottleControl::GameOver));
    EventDispatcher::RemoveEventListener(EventID::EVENT_LEVEL_WIN, Callback<>(this, &BottleControl::Win));
    // A newer bottle may have taken the slot in its own Awake; clearing it regardless would leave
    // Instance() empty while that bottle lives.
    if (s_Instance.Get() == this) {
        s_Instance = nullptr;
    }
}

// Leaves jumps alone: a limit lowered in mid-air to the kicks already made, or below, refuses
// further kicks until jumps is cleared.
void BottleControl::SetFlipLimit(int limit) {
    m_flipLimit = limit;
    if (!m_tripleEff) {
        return;
    }
    for (engine::ParticleSystem* emitter :
         m_tripleEff->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (limit == Config::TRIPLE_JUMP) {
            emitter->Play();
        } else {
            emitter->Stop();
        }
    }
}

float BottleControl::BodyAngle() const {
    const engine::Quaternion rotation = body ? body->Rotation() : GetTransform().Rotation();
    // The minus sign makes clockwise positive, and fmod keeps its input's sign, so the loop lifts
    // negatives: an Euler z of 90 gives -90, then 270.
    float angle = std::fmod(-engine::QuaternionToEuler(rotation).z, 360.0f);
    while (angle < 0) {
        angle += 360.0f;
    }
    return angle;
}

bool BottleControl::Kick() {
    if (jumps >= m_flipLimit) {
        return false;
    }
    if (GameManager::Instance()->m_GameState == GameState::GameOver) {
        return false;
    }
    if (!body) {
        engine::Log::Error("BottleControl: no rigid body to kick");
        return false;
    }
    if (!m_audioSource) {
        m_audioSource = GetComponent<engine::AudioSource>();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play("PCM/bottle_jump", std::nullopt, m_audioSource.Get());
    }
    body->ResetInertiaTensor();
    // Replaces the velocity instead of adding to it, so a kick during a fall leaves as fast as one
    // from standing.
    body->SetVelocity(m_KickPower);
    // The flip moves the rotation itself; the cap only bounds tumbles, and a negative cap would stop them.
    body->SetMaxAngularVelocity(std::abs(torqPower) * DEG_TO_RAD);
    // Speed over gravity is the time to the top of the climb, stretched by the factor. With the
    // default values 11.138 / 25.082 * 1.6 is about 0.71 s, so the flip ends before the bottle is
    // back at launch height, at about 0.89 s.
    jumpHalfTime = std::abs(m_KickPower.y / gravity) * overshootTimeKoeff;
    jumpTimer = 0;

    const float angle = BodyAngle();
    startAngle = angle;
    // The amount to turn, not the angle to end at. From 0 it is 360; from 300 the remaining 60
    // become 420; a kick in the air at 200 turns 160 + 360 = 520. Start plus turn is then 360 or
    // 720, upright either way.
    finishAngle = 360.0f - angle;
    // A bottle that is almost upright, or already flying, makes one more full turn.
    if (finishAngle < 90.0f || mIsInAir) {
        finishAngle += 360.0f;
    }

    jumps += 1;
    if (m_tripleJump) {
        // Compared after the increment, so it holds on the kick that brings the count to
        // TRIPLE_JUMP; other kicks switch the object off.
        const bool third = jumps == Config::TRIPLE_JUMP;
        m_tripleJump->SetActive(third);
        if (third) {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->Play("SoundEffect/steam");
            }
        }
    }
    // Set only after the flip is planned, because the extra turn depends on whether the bottle was
    // flying before this kick.
    mIsInAir = true;
    lastKickFrame = static_cast<int>(engine::Time::FrameCount());
    return true;
}

void BottleControl::Update() {
    m_accTime -= engine::Time::DeltaTime();
}

void BottleControl::FixedUpdate() {
    if (!body) {
        return;
    }
    if (mIsInAir) {
        body->AddForce(engine::Vector3(0, -gravity, 0), engine::ForceMode::Acceleration);
        engine::Vector3 velocity = body->Velocity();
        if (velocity.y > m_KickPower.y) {
            engine::Log::Warning("Catched vy as " + std::to_string(velocity.y));
            velocity.y = m_KickPower.y;
        }
        body->SetVelocity(velocity);
        SmartFlipBottle();
    } else {
        body->AddForce(engine::Vector3(0, -GROUNDED_GRAVITY, 0), engine::ForceMode::Acceleration);
    }
}

void BottleControl::SmartFlipBottle() {
    if (speedKoeff <= 1) {
        speedKoeff = 1;
    }
    const float ratio = jumpHalfTime > 0 ? jumpTimer / jumpHalfTime : 1.0f;
    // A speedKoeff above 1 turns fast at first and slows towards the end: with 2, a quarter of the
    // time gives half the turn. With 1 the turn is even.
    const float progress = std::clamp(std::pow(ratio, 1.0f / speedKoeff), 0.0f, 1.0f);
    const float turned = finishAngle * progress;
    // Advanced after use, so the first step of a flip holds the start angle. Stopping at
    // jumpHalfTime keeps progress at 1, which holds the bottle upright for the rest of the fall.
    jumpTimer = std::min(jumpTimer + engine::Time::FixedDeltaTime(), jumpHalfTime);
    // The flip owns the angle in flight: spin left from a knock, a wobble or a throw would otherwise turn
    // the body on top of the moved rotation and end the flip off upright.
    body->SetAngularVelocity(engine::Vector3(0.0f));
    body->MoveRotation(engine::EulerToQuaternion(engine::Vector3(0, 0, -(startAngle + turned))));
}

void BottleControl::OnCollisionEnter(const engine::Collision& collision) {
    // The hit that loses still vibrates; the tumble after it, under the continue screen, does not.
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->GameStatus() != GameState::GameOver) {
        Vibrate();
    }
    engine::GameObject* other = collision.GetGameObject();
    // Tested before the kick guard and the normal, so touching this layer loses from any side,
    // even right after a kick.
    if (other != nullptr && other->Layer() == engine::Layers::NameToLayer("Ground")) {
        GameManager::Instance()->GameOver();
        return;
    }
    const int frame = static_cast<int>(engine::Time::FrameCount());
    // After a kick in frame 100, contacts in frames 100 to 102 are ignored and frame 103 counts.
    // Without this the surface being left could land the bottle again and cancel its flight.
    if (std::abs(lastKickFrame - frame) < KICK_GUARD_FRAMES) {
        return;
    }
    if (collision.ContactCount() == 0) {
        return;
    }
    const engine::Vector3 normal = collision.GetContact(0).normal;
    const float angle = std::atan2(normal.y, normal.x) * RAD_TO_DEG;
    // Accepts surfaces facing up within 75 degrees of vertical: a flat top gives 90, while a wall
    // (0 or 180) and an underside (-90) are no landing. Only the first contact is consulted.
    if (!(angle > 15.0f && angle < 165.0f)) {
        return;
    }
    // Touching several colliders in one frame lands the bottle once.
    if (lastCollideFrame == frame) {
        return;
    }
    Land();
    lastCollideFrame = frame;
}

void BottleControl::Land() {
    // Both values are saved before the resets below, since the event describes the flight that
    // just ended.
    const bool flew = mIsInAir;
    const int kicks = jumps;
    if (body) {
        body->ResetInertiaTensor();
        body->ResetInertiaTensorRotation();
        engine::Vector3 velocity = body->Velocity();
        velocity.x = 0;
        body->SetVelocity(velocity);
        body->SetAngularVelocity(engine::Vector3(0.0f));
    }
    jumps = 0;
    mIsInAir = false;
    // Only a landing from a flight: a standing bottle meeting a new top is no landing to feel.
    if (flew) {
        // Sent last, so listeners find the bottle already grounded with jumps at 0 and learn the
        // kick count from the argument.
        EventDispatcher::TriggerEvent(EventID::EVENT_BOTTLE_LAND, kicks);
    }
}

void BottleControl::Vibrate() {
    // m_accTime runs down in Update and is refilled only when a vibration goes out, so a burst of
    // contacts gives at most one per VIBRATE_INTERNAL.
    if (m_accTime > 0 || !GameDataManager::Instance()->Vibrate()) {
        return;
    }
    NativeBrige::Vibrate(50);
    m_accTime = VIBRATE_INTERNAL;
}

void BottleControl::GameOver() {
    if (!body) {
        return;
    }
    body->SetVelocity(engine::Vector3(0.0f));
    // Every draw goes through the game's seedable generator, so a replay tumbles the same way.
    const float x = engine::Random::Range(-TUMBLE_SPEED, TUMBLE_SPEED);
    const float y = engine::Random::Range(-TUMBLE_SPEED, TUMBLE_SPEED);
    const float z = engine::Random::Range(-TUMBLE_SPEED, TUMBLE_SPEED);
    body->SetAngularVelocity(engine::Vector3(x, y, z));
}

void BottleControl::SpawnAtPosition(const engine::Vector3& pos) {
    // The target must be set before the revive, whose last step aligns the camera to whatever
    // target it has.
    if (CameraFollow* camera = BottleCameraFollow()) {
        camera->SetTarget(&GetTransform());
    }
    ReviveAtPosition(pos);
}

void BottleControl::ReviveAtPosition(const engine::Vector3& pos) {
    HideSteam();
    // The point is where the foot stands, so the origin goes half the collider's scaled height
    // above it: size 2 at scale 0.5 lifts it by 0.5. Without a box the origin sits on the point
    // itself.
    const float height = box ? box->Size().y * GetTransform().LossyScale().y : 0.0f;
    const engine::Vector3 p = pos + engine::Vector3(0, 1, 0) * (height * 0.5f);
    if (body) {
        body->SetVelocity(engine::Vector3(0.0f));
        body->SetAngularVelocity(engine::Vector3(0.0f));
        body->ResetInertiaTensor();
        body->SetPosition(p);
        body->SetRotation(engine::Quaternion(1, 0, 0, 0));
    }
    // The transform is set along with the body so that Align below already reads the new place.
    GetTransform().SetPosition(p);
    GetTransform().SetRotation(engine::Quaternion(1, 0, 0, 0));
    jumps = 0;
    // Ends any flip still running; otherwise the next fixed step would turn the bottle back to its
    // flight angle.
    mIsInAir = false;
    if (CameraFollow* camera = CameraFollow::Instance()) {
        camera->Align();
    }
}

void BottleControl::ChangeMoveDirection(Direction direction) {
    if (!body) {
        return;
    }
    using C = engine::RigidbodyConstraints;
    switch (direction) {
    // Leaves movement along x and y and rotation about z, the axis SmartFlipBottle turns around.
    case Direction::Right:
    case Direction::Left:
        body->SetConstraints(C::FreezePositionZ | C::FreezeRotationX | C::FreezeRotationY);
        break;
    case Direction::Forward:
    case Direction::Back:
        body->SetConstraints(C::FreezePositionX | C::FreezeRotationY | C::FreezeRotationZ);
        break;
    }
}

void BottleControl::ShowSteam() {
    if (steam) {
        steam->SetActive(true);
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play("SoundEffect/steam");
    }
}

void BottleControl::HideSteam() {
    // The third kick plays this same sound name, so a revive also asks for that one to stop.
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Stop("SoundEffect/steam");
    }
    if (steam) {
        steam->SetActive(false);
    }
}

CameraFollow* BottleControl::BottleCameraFollow() {
    if (!m_camera) {
        if (engine::Camera* main = engine::Camera::Main()) {
            m_camera = main->GetComponent<CameraFollow>();
        }
    }
    return m_camera.Get();
}

} // namespace upright
