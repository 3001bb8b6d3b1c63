/*
 * Starts value tweens and lets a handle configure and query them. Each To overload wraps its
 * callables in a ValueTweenCore and gives it to TweenManager::Play, so the manager owns the core
 * while the returned handle only observes it. The chained setters write straight into the core's
 * fields, which the core reads as its playhead moves, so a change made in mid-play shows at the
 * next advance. On a killed or completed core they change nothing but still return the handle, so
 * a chain runs through.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenManager.h"
#include "engine/anim/ValueTweenCore.h"

namespace engine {
namespace {
// T selects both the core type and its Interpolate overload. The getter is not called here but in
// Capture, after the delay, so the tween starts from the value found then.
template <typename T>
Tween Start(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = std::make_shared<ValueTweenCore<T>>(std::move(getter), std::move(setter), end, duration);
    return TweenManager::Play(std::move(core));
}
} // namespace

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Start<float>(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                float duration) {
    return Start<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                float duration) {
    return Start<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                float duration) {
    return Start<Vector4>(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                float duration) {
    return Start<Quaternion>(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Start<Color>(std::move(getter), std::move(setter), end, duration);
}

// The local shared_ptr ends with this call, so the raw pointer is good only while the manager or a
// sequence still owns the core. Use it at once and don't store it.
TweenCore* Tween::Live() const {
    auto core = m_Core.lock();
    return core && core->IsActive() ? core.get() : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = Live()) {
        core->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenCore* core = Live()) {
        // Every negative count becomes -1, the endless mark. A count of 0 is stored but still
        // plays once, because the core uses max(loops, 1).
        core->loops = count < 0 ? -1 : count;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* core = Live()) {
        // Goto subtracts the delay from the playhead, so a negative one would start the tween
        // partway into its first cycle.
        core->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetFixedStep() {
    if (TweenCore* core = Live()) {
        core->fixedStep = true;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenCore* core = Live()) {
        core->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (TweenCore* core = Live()) {
        // Kept apart from the reference because a destroyed target also reads as null: that must
        // kill the tween, while having no target must not.
        core->hasTarget = target != nullptr;
        core->target = Ref<Object>(target);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenCore* core = Live()) {
        core->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* core = Live()) {
        core->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* core = Live()) {
        core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::Pause() {
    if (TweenCore* core = Live()) {
        // The manager skips a paused core altogether, so its delay stops counting too, and Play
        // resumes from the same elapsed time.
        core->paused = true;
    }
    return *this;
}

Tween& Tween::Play() {
    if (TweenCore* core = Live()) {
        core->paused = false;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto core = m_Core.lock()) {
        core->Kill(complete); // the shared_ptr keeps it alive through its own callbacks
    }
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}
bool Tween::IsPlaying() const {
    TweenCore* core = Live();
    return core != nullptr && !core->paused;
}
float Tween::Elapsed() const {
    // Doesn't go through Live, so a finished tween still reports its time until its last owner
    // lets go of the core.
    auto core = m_Core.lock();
    return core ? core->Elapsed() : 0.0f;
}
float Tween::Duration() const {
    auto core = m_Core.lock();
    return core ? core->TotalDuration() : 0.0f;
}

} // namespace engine
