#include "engine/anim/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
TweenManager::TweenManager(Runtime& runtime) : m_Runtime(runtime) {
    // The destructor undoes this through the same reference, so the runtime has to outlive the
    // manager.
    m_Runtime.AddSystem(this);
}

TweenManager::~TweenManager() {
    m_Runtime.RemoveSystem(this);
}

TweenManager* TweenManager::Current() {
    return Runtime::CurrentSystem<TweenManager>();
}

Tween TweenManager::Play(std::shared_ptr<TweenCore> tween) {
    TweenManager* manager = Current();
    if (manager == nullptr) {
        Log::Error("Tween: no TweenManager is running; the tween is dropped");
        return Tween();
    }
    manager->m_Tweens.push_back(tween);
    return Tween(tween);
}

void TweenManager::OnUpdate() {
    AdvanceAll(false, Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenManager::OnFixedStep(float step) {
    AdvanceAll(true, step, step);
}

void TweenManager::AdvanceAll(bool fixedStep, float scaled, float unscaled) {
    // Tweens started by callbacks during this pass begin next frame.
    const std::size_t count = m_Tweens.size();
    bool gone = false;
    for (std::size_t i = 0; i < count && i < m_Tweens.size(); ++i) {
        const TweenCore* entry = m_Tweens[i].get();
        if (entry == nullptr || !entry->IsActive()) {
            gone = true;
            continue;
        }
        if (entry->paused || entry->fixedStep != fixedStep) {
            continue;
        }
        // Held for the advance: a callback may detach or kill it, or start tweens that move the list.
        std::shared_ptr<TweenCore> tween = m_Tweens[i];
        tween->Advance(tween->unscaled ? unscaled : scaled);
        gone = gone || !tween->IsActive();
    }
    // One killed by a later one's callback is seen, and dropped, on the next pass.
    if (gone) {
        std::erase_if(m_Tweens, [](const auto& tween) { return !tween || !tween->IsActive(); });
    }
}

void TweenManager::Detach(const TweenCore* tween) {
    for (auto& entry : m_Tweens) {
        if (entry.get() == tween) {
            // Erasing here would shift later tweens down and make a running OnUpdate pass skip
            // one.
            entry.reset();
        }
    }
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    int killed = 0;
    // Works on a copy, so a Play or Detach set off by Kill cannot invalidate the iteration.
    const std::vector<std::shared_ptr<TweenCore>> tweens = m_Tweens;
    for (const auto& tween : tweens) {
        // Without the hasTarget test, a null target could match tweens that were never bound.
        if (tween && tween->IsActive() && tween->hasTarget && tween->target.Get() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    const std::vector<std::shared_ptr<TweenCore>> tweens = m_Tweens;
    for (const auto& tween : tweens) {
        if (tween) {
            tween->Kill(complete);
        }
    }
    // Dead entries go at the next update: this may run inside a tween's callback.
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        m_Tweens.begin(), m_Tweens.end(), [](const auto& tween) { return tween && tween->IsActive(); }));
}

} // namespace engine
