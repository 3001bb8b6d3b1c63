#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/Ease.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// How a looping tween repeats: from the start each time, or back and forth.
enum class LoopType { Restart, Yoyo };

// The timeline shared by value tweens and sequences: delay, cycles of one duration, loops, callbacks,
// an optional target whose destruction kills it. Owned by the TweenManager (or by the sequence holding it);
// Tween handles observe it.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Length of one cycle in seconds.
    virtual float CycleDuration() const = 0;
    // Delay plus every cycle; infinite for endless loops.
    float TotalDuration() const;

    // Moves the playhead by dt seconds.
    void Advance(float dt) { Goto(m_Elapsed + dt); }
    // Moves the playhead to time (seconds since the tween was created, delay included), applying values
    // and firing start, update and completion as they are reached.
    void Goto(float time);
    // Stops; with complete, first jumps to the end value and fires the completion.
    void Kill(bool complete);

    // Alive: neither killed nor completed.
    bool IsActive() const { return !m_Killed && !m_Completed; }
    bool IsCompleted() const { return m_Completed; }
    bool HasStarted() const { return m_Started; }
    float Elapsed() const { return m_Elapsed; }
    // Whether its bound target has been destroyed (or is about to be).
    bool IsTargetGone() const;

    Ease ease = DEFAULT_EASE;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    bool unscaled = false;
    // Advances with the physics steps instead of the frames.
    bool fixedStep = false;
    bool paused = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Sequence playback: places the playhead without completion for a rewind or a backward pass.
    void SequenceGoto(float time);
    // Puts values back at the start of the first cycle and lets the tween play again (sequence restart).
    virtual void Rewind();

protected:
    // Reads start values when the tween starts (after its delay).
    virtual void Capture() {}
    // Applies the state within seconds into a cycle ([0, CycleDuration()]) in the direction of play: a
    // backward cycle at within 0 shows the end values, at its full length the start values.
    virtual void Apply(float within, bool forward) = 0;
    // Called when the playhead leaves a cycle, before the next one applies (sequences finish their children).
    virtual void OnCycleEnd(bool /*forward*/) {}
    // Calls a user callback through the engine guard; which names it in the log.
    void Fire(std::string_view which, const std::function<void()>& callback);

    float m_Elapsed = 0;
    int m_Cycle = 0;
    // The scene object that holds the target (it or its owner), found once per target: asked every advance.
    mutable const Object* m_OwnerOf = nullptr;
    mutable const GameObject* m_Owner = nullptr;
    bool m_Started = false;
    bool m_Completed = false;
    bool m_Killed = false;
};

} // namespace engine
