/*
 * Turns a playhead time into a cycle and a position within it, applies that state and fires the
 * callbacks. Advance and SequenceGoto both lead to Goto, which captures the start once the delay
 * is over, closes the cycle it leaves, applies the current one and marks completion. Callbacks may
 * kill the tween, so IsActive is asked again along the way.
 */
#include "engine/anim/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"

namespace engine {

float TweenCore::TotalDuration() const {
    if (loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    // A delay of 0.5 with three cycles of 2 seconds gives 6.5; the delay counts once.
    return delay + CycleDuration() * static_cast<float>(std::max(loops, 1));
}

bool TweenCore::IsTargetGone() const {
    if (!hasTarget) {
        return false;
    }
    Object* object = target.Get();
    if (object == nullptr || object->IsPendingDestroy()) {
        return true;
    }
    // Destroying an object marks only it until the end of the frame; its components and children are
    // as good as gone already.
    if (m_OwnerOf != object) {
        // A component is judged by its game object and a game object by itself. For another kind
        // of Object the owner stays null and the walk below does nothing.
        if (auto* component = dynamic_cast<Component*>(object)) {
            m_Owner = &component->GetGameObject();
        } else {
            m_Owner = dynamic_cast<GameObject*>(object);
        }
        m_OwnerOf = object;
    }
    // Only the owner is cached. Its parents are walked on every call, so reparenting and newly
    // marked ancestors are noticed.
    for (const GameObject* owner = m_Owner; owner != nullptr; owner = owner->ParentObject()) {
        if (owner->IsPendingDestroy()) {
            return true;
        }
    }
    return false;
}

void TweenCore::Fire(std::string_view which, const std::function<void()>& callback) {
    if (callback) {
        Guarded(which, callback);
    }
}

void TweenCore::Goto(float time) {
    if (!IsActive()) {
        return;
    }
    m_Elapsed = time;
    // Comes before the getter, setter and callbacks so that none of them runs for a destroyed
    // target. The tween dies without onComplete.
    if (IsTargetGone()) {
        m_Killed = true;
        return;
    }
    if (time < delay) {
        return;
    }
    if (!m_Started) {
        // Set before the callback, so a Kill(true) from inside onStart re-enters Goto without
        // capturing or firing onStart again.
        m_Started = true;
        Capture();
        Fire("a tween's onStart", onStart);
        if (!IsActive()) {
            return;
        }
    }
    const float cycleLength = CycleDuration();
    const int cycleCount = std::max(loops, 1);
    bool done = false;
    int cycle = 0;
    float within = cycleLength;
    // A zero length can't be divided by: a finite tween goes to its last cycle and completes at
    // once, an endless one stays in cycle 0.
    if (cycleLength <= 0) {
        cycle = loops < 0 ? 0 : cycleCount - 1;
        done = loops >= 0;
    } else {
        const float local = time - delay;
        // With delay 0.5, cycles of 2 and three loops, time 5 gives local 4.5, cycle 2, within
        // 0.5. Time 6.5 gives cycle 3, which is pulled back to the full length of cycle 2 and
        // completes.
        cycle = static_cast<int>(std::floor(local / cycleLength));
        within = local - static_cast<float>(cycle) * cycleLength;
        if (loops >= 0 && cycle >= cycleCount) {
            cycle = cycleCount - 1;
            within = cycleLength;
            done = true;
        }
    }
    if (cycle < m_Cycle) {
        m_Cycle = cycle; // played backward inside a sequence
    }
    // A jump from cycle 0 to 3 closes cycle 0 only, then sets m_Cycle to 3, so one large step
    // costs a single closing pass.
    while (m_Cycle < cycle && IsActive()) {
        // Leaving a cycle: finish it, then begin the next where the loop type says.
        const bool forward = loopType == LoopType::Restart || m_Cycle % 2 == 0;
        Apply(cycleLength, forward);
        OnCycleEnd(forward);
        ++m_Cycle;
        if (m_Cycle < cycle) {
            m_Cycle = cycle; // skipped whole cycles are not replayed
        }
    }
    if (!IsActive()) {
        return;
    }
    // Yoyo runs odd cycles backward, so two loops finish on the start value.
    const bool forward = loopType == LoopType::Restart || cycle % 2 == 0;
    Apply(within, forward);
    Fire("a tween's onUpdate", onUpdate);
    if (done && IsActive()) {
        m_Completed = true;
        Fire("a tween's onComplete", onComplete);
    }
}

void TweenCore::SequenceGoto(float time) {
    if (m_Killed) {
        return;
    }
    const float total = loops < 0 ? delay + CycleDuration() : TotalDuration();
    if (time < delay) {
        if (m_Started) {
            Rewind();
        }
        return;
    }
    // Already finished and still past the end: returning here keeps onComplete from firing on each
    // further step.
    if (m_Completed && time >= total) {
        return;
    }
    if (m_Completed) {
        m_Completed = false; // a yoyo pass brings it back into play
    }
    if (loops < 0 && time >= total) {
        // Endless loops inside a sequence play once.
        Goto(total - 1e-6f);
        return;
    }
    Goto(time);
}

void TweenCore::Rewind() {
    m_Completed = false;
    m_Elapsed = 0;
    m_Cycle = 0;
    // Without a captured start there is nothing to put back. m_Started stays set, so a replay
    // reuses the first captured start.
    if (m_Started && !m_Killed) {
        Apply(0.0f, true);
    }
}

void TweenCore::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (complete) {
        if (loops >= 0) {
            Goto(TotalDuration());
        } else {
            // An endless tween has no last cycle to go to, so it takes the end of a forward one,
            // without onUpdate.
            if (!m_Started) {
                m_Started = true;
                Capture();
                Fire("a tween's onStart", onStart);
            }
            if (IsActive()) {
                Apply(CycleDuration(), true);
                m_Completed = true;
                Fire("a tween's onComplete", onComplete);
            }
        }
    }
    // Set even after a completing jump, so SequenceGoto can't bring the tween back into play.
    m_Killed = true;
}

} // namespace engine
