#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class Runtime;
class Object;

// Owns and advances every running tween, once per frame after Update, routines and timers (OnUpdate); a
// tween set to the fixed step advances with each physics step instead (OnFixedStep).
// Create one per runtime (the application does); it is Current() while its runtime is (the rule in
// RuntimeSystem.h), and Tween::To hands tweens to it.
class TweenManager : public IRuntimeSystem {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager, or nullptr (the rule in RuntimeSystem.h).
    static TweenManager* Current();
    // Hands a new tween to the current manager; without one, logs and returns a dead handle.
    static Tween Play(std::shared_ptr<TweenCore> tween);

    void OnUpdate() override;
    void OnFixedStep(float step) override;

    // Takes a tween off the top level (it became a sequence member).
    void Detach(const TweenCore* tween);
    // Kills every tween bound to target; returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens playing at the top level (sequence members count with their sequence).
    std::size_t ActiveCount() const;

private:
    // Advances the top-level tweens that run on frames (fixedStep false) or on physics steps (true).
    void AdvanceAll(bool fixedStep, float scaled, float unscaled);

    Runtime& m_Runtime;
    std::vector<std::shared_ptr<TweenCore>> m_Tweens;
};

} // namespace engine
