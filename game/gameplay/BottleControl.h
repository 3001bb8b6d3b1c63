#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/Direction.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Rigidbody;
} // namespace engine

namespace upright {

class CameraFollow;

// The player's bottle. A kick sets a fixed launch velocity; in the air the bottle applies its own gravity,
// caps its climb at the kick's vertical speed and turns through a scripted flip that ends exactly upright;
// an upward-facing contact lands it (no slide, no spin); anything on the layer "Ground" loses the level.
// Kicks in the air are allowed up to the flip limit. One bottle at a time, reached through Instance().
class BottleControl : public engine::Component {
public:
    static constexpr float VIBRATE_INTERNAL = 0.6f;

    BottleControl();
    ~BottleControl() override;

    std::string_view TypeName() const override { return "BottleControl"; }
    static void DescribeFields(engine::ComponentFields<BottleControl>& fields);

    // The live bottle, or nullptr.
    static BottleControl* Instance() { return s_Instance.Get(); }

    // Launches the bottle; false (and nothing changes) over the flip limit or after the level is lost.
    bool Kick();
    void ResetJumps() { jumps = 0; }
    // Kicks allowed before landing; setting it to TRIPLE_JUMP plays the triple-jump emitters, any other
    // value stops them.
    int FlipLimit() const { return m_flipLimit; }
    void SetFlipLimit(int limit);
    bool IsInAir() const { return mIsInAir; }
    // Kicks since the last landing.
    int Jumps() const { return jumps; }
    // The body's angle in degrees in [0, 360), clockwise as the camera sees it; 0 is upright.
    float BodyAngle() const;

    // Makes the camera follow this bottle, then ReviveAtPosition.
    void SpawnAtPosition(const engine::Vector3& pos);
    // Stands the bottle still and upright on the point and snaps the camera to it.
    void ReviveAtPosition(const engine::Vector3& pos);
    // Freezes the axes the level's direction does not use.
    void ChangeMoveDirection(Direction direction);
    void ShowSteam();
    void HideSteam();

    // Tuning hooks.
    void SetSpeedKoeff(float value) { speedKoeff = value; }
    void SetOvershootKoeff(float value) { overshootTimeKoeff = value; }

    // The cached camera follower if alive, else the main camera's.
    CameraFollow* BottleCameraFollow();
    engine::Rigidbody* Body() const;
    const engine::Vector3& KickPower() const { return m_KickPower; }
    // Seconds of the current kick's flip, and the degrees it turns.
    float FlipDuration() const { return jumpHalfTime; }
    float FlipTurn() const { return finishAngle; }
    // Frame counter at the latest kick, a player's or a launcher's.
    int LastKickFrame() const { return lastKickFrame; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void SmartFlipBottle();
    void Land();
    void Vibrate();
    void GameOver();
    void Win() {}

    engine::Vector3 m_KickPower{2.615f, 11.138f, 0.0f};
    float torqPower = -720;
    int m_flipLimit = Config::NORMAL_FLIP_LIMIT;
    float overshootTimeKoeff = 1.6f;
    float gravity = 25.082f;
    float speedKoeff = 1;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::GameObject> steam;
    engine::Ref<engine::BoxCollider> box;
    engine::Ref<engine::GameObject> m_tripleJump;
    engine::Ref<engine::GameObject> m_tripleEff;

    bool mIsInAir = false;
    int jumps = 0;
    float jumpTimer = 0;
    float jumpHalfTime = 0;
    float startAngle = 0;
    float finishAngle = 0;
    int lastKickFrame = 0;
    int lastCollideFrame = 0;
    engine::Ref<CameraFollow> m_camera;
    engine::Ref<engine::AudioSource> m_audioSource;
    float m_accTime = 0;

    static inline engine::Ref<BottleControl> s_Instance;
};

} // namespace upright
