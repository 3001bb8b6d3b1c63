#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenCore.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// A handle to a running tween: animates a value from its value at start (after any delay) to an end value
// over a duration. Configure it fluently right after creation:
//   Tween::To([&] { return m_Alpha; }, [&](float a) { m_Alpha = a; }, 1.0f, 0.5f)
//       .SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo).OnComplete([&] { Hide(); });
// Tweens run in the current TweenManager. A handle reads dead (IsActive false) once its tween was killed or
// completed; calls on a dead handle do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : m_Core(std::move(core)) {}

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
    static Tween To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                    float duration);
    // Rotations take the shorter arc.
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    Quaternion end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);

    Tween& SetEase(Ease ease);
    // Plays count times (-1: endless), each time from the start (Restart) or reversing every other (Yoyo).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Waits this many seconds before starting (once, not per loop).
    Tween& SetDelay(float seconds);
    // Runs on unscaled time (keeps moving at time scale 0) when true, on game time otherwise.
    Tween& SetUpdate(bool unscaled);
    // Advances with the physics steps instead of the frames: a tween that moves a body the bottle rides
    // must give every step its share of the path, or the ride jerks where frames and steps beat.
    Tween& SetFixedStep();
    // Binds to an object: when it is destroyed the tween dies without touching it again.
    Tween& SetTarget(Object* target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& Pause();
    Tween& Play();

    // Stops the tween; with complete, first jumps to its end value and fires OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played, delay included.
    float Elapsed() const;
    // Delay plus every loop; infinite for endless loops.
    float Duration() const;

    std::shared_ptr<TweenCore> Core() const { return m_Core.lock(); }

protected:
    // The core when alive, else nullptr.
    TweenCore* Live() const;

private:
    std::weak_ptr<TweenCore> m_Core;
};

} // namespace engine
