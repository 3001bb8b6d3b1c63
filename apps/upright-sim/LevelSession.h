#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/upright-sim/ScratchFolder.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/ui/UITap.h"
#include "game/flow/GameState.h"

namespace upright::sim {

// The bottle and the level at the end of one physics step.
struct StepSample {
    double time = 0; // game seconds since the level started
    bool hasBottle = false;
    float x = 0;
    float y = 0;
    float angle = 0; // degrees in [0, 360), 0 upright
    float speed = 0; // the body's linear speed
    // How fast the bottle moves against what it stands on, and how fast that moves (0 for furniture).
    float relativeSpeed = 0;
    float supportSpeed = 0;
    bool inAir = false;
    int jumps = 0;
    int kickFrame = 0; // frame counter at the latest kick, a player's or a launcher's
    GameState state = GameState::Init;
    float progress = 0;

    // Within this many degrees of upright the bottle stands.
    static constexpr float UPRIGHT_DEGREES = 3.0f;
    // Below this speed against its support (units per second) the bottle is still on it: resting on
    // furniture, or carried along by a mover at the mover's own speed.
    static constexpr float STILL_SPEED = 0.05f;
    bool Upright() const { return angle <= UPRIGHT_DEGREES || angle >= 360.0f - UPRIGHT_DEGREES; }
    // On a surface, still on it: what a player waits for before a kick from rest.
    bool Still() const { return hasBottle && !inAir && relativeSpeed < STILL_SPEED; }
    // Still and upright: the bottle stands, on furniture or riding a mover. The search's rests and the
    // proof's "from the moment the bottle stands" both mean this.
    bool Stands() const { return Still() && Upright(); }
    // It stands on something that moves it.
    bool Carried() const { return Stands() && supportSpeed >= STILL_SPEED; }
};

// A fresh world playing one level headless: the whole game boots on a virtual clock (null render and audio,
// asset loads inline so every run takes the same frames), the record level is set to the level and the
// game manager starts it without charging stamina. The level starts (time 0) when it is started; the
// build then takes a few frames. Nothing here depends on the wall clock, and every random draw comes from
// the seed, so the same level, taps and seed step identically.
//
// The modelled player has played before (no beginner guide) and declines the triple-jump pickup's offer: it
// is cancelled and the game resumed. A session that takes the offer taps its OK instead and watches the
// rewarded video to its end (the desktop host's simulated networks, filled at once), so the flip limit is 3
// for the pickup's time. Taps go through the level screen's touch area, as a finger's do, so
// the screen's rules apply (kicks only while the level plays, the kick on the frame the screen hears it).
class LevelSession {
public:
    // The virtual wall clock every session starts at, so stamina and time stamps never differ.
    static constexpr std::int64_t START_UNIX_MS = 1767225600000; // 2026-01-01 00:00 UTC
    // Frames a build may take before the level counts as not buildable.
    static constexpr int BUILD_FRAME_LIMIT = 600;

    LevelSession(int level, std::uint64_t seed);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Boots the game, starts the level and runs until it is built with the bottle on its spawn point.
    // False, with Error() saying why, when the level cannot be built.
    bool Start();
    // Only the boot, the part of Start that is the same for every level: a forked copy of a booted session
    // starts its level with Restart exactly as a fresh Start would.
    void Boot();
    // Starts a level (this one or another) in the same world, as the game's restart and next-level buttons
    // do, or the first level of a booted session.
    bool Restart(int level);
    bool Booted() const { return m_Booted; }
    std::uint64_t Seed() const { return m_Seed; }
    const std::string& Error() const { return m_Error; }

    // Runs one frame of 1/60 s.
    void Frame();
    // Game seconds since the level started.
    double LevelTime() const;
    // A tap on the level screen's touch area, heard on the next frame; false when the area cannot be
    // reached. Kicks() counts the taps that kicked.
    bool Tap();
    int Kicks() const { return m_Kicks; }

    GameState State() const;
    bool Ended() const { return State() == GameState::Win || State() == GameState::GameOver; }
    StepSample Sample() const;
    // Called after every physics step of the level.
    void SetStepListener(std::function<void(const StepSample&)> listener) { m_OnStep = std::move(listener); }
    // The bottle's support below it (a collider's instance id), or 0: which surface it rests on.
    std::int64_t SupportId() const;
    // The support's velocity: a mover's, 0 for furniture or no support.
    engine::Vector3 SupportVelocity() const;
    // The support is a prop's rigid body (it may move, tip or fall), not fixed furniture.
    bool SupportIsBody() const;
    // Whether the pickup's offer is taken (before Start or Restart).
    void SetTakesPickup(bool take) { m_TakesPickup = take; }
    bool TakesPickup() const { return m_TakesPickup; }
    // Moves the resting bottle dx along the level, as a slightly different earlier kick would have left it.
    // For the search only: a proof never nudges.
    void NudgeBottle(float dx);

    engine::HeadlessRunner& Runner() { return *m_Runner; }

private:
    class StepProbe;
    // Where the bottle and its support were at each of the last few physics steps.
    struct SupportStep {
        double time;
        engine::Vector3 bottle;
        engine::Vector3 under;
        std::int64_t support;
    };
    static constexpr std::size_t SUPPORT_TRACK_STEPS = 4;
    void TrackSupport();
    bool BeginLevel();
    void AnswerPickupOffer();

    int m_Level;
    std::uint64_t m_Seed;
    ScratchFolder m_Data;
    std::unique_ptr<engine::HeadlessRunner> m_Runner;
    std::unique_ptr<StepProbe> m_Probe;
    engine::UITap m_Taps;
    int m_Kicks = 0;
    bool m_Booted = false;
    std::function<void(const StepSample&)> m_OnStep;
    double m_LevelStart = 0;
    bool m_Started = false;
    int m_PausedFrames = 0;
    bool m_TakesPickup = false;
    std::deque<SupportStep> m_SupportTrack;
    std::string m_Error;
};

} // namespace upright::sim
