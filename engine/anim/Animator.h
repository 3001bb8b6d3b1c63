#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorAvatar.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace engine {

// Registers the controller and clip asset kinds and links the Animator component; safe to call more than
// once.
void RegisterAnimatorTypes();

class Transform;
struct FieldDescriptor;

// Plays an AnimatorController on its object tree: starts in the entry state, follows transitions when
// triggers are set, bools change or a state's clip has played out, and writes the current clip's keyed
// values each frame (after Update hooks of earlier components, on game time). Switches are immediate.
// Template fields: "controller" (resource path), "speed", "avatar" (a rig's resource path: clips name bones,
// the rig says which object each bone is).
class Animator : public Component {
public:
    std::string_view TypeName() const override { return "Animator"; }
    static void DescribeFields(ComponentFields<Animator>& fields);

    // Replaces the controller and starts again from its entry state; parameters are kept.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& Controller() const { return m_Controller; }
    // Replaces the rig; the current state binds again through it.
    void SetAvatar(std::shared_ptr<AnimatorAvatar> avatar);
    const std::shared_ptr<AnimatorAvatar>& Avatar() const { return m_Avatar; }
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }

    // A trigger stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Jumps to a state now, from its start.
    void Play(std::string_view state);

    // The current state's name, empty before the first frame or without a controller.
    const std::string& CurrentState() const { return m_State; }
    bool IsInState(std::string_view state) const { return m_State == state; }
    // Seconds the current state has played (scaled by speeds).
    float StateTime() const { return m_StateTime; }

    void Update() override;

private:
    struct Binding {
        const AnimationClip::Curve* curve;
        Ref<Transform> transform;
        Ref<Component> component;
        const FieldDescriptor* field = nullptr;
    };
    void Enter(const AnimatorController::State& state);
    bool TryTransitions();
    void Bind(const AnimationClip& clip);
    void Sample();
    bool KnownParameter(const std::string& name, AnimatorController::ParameterKind kind) const;

    std::shared_ptr<AnimatorController> m_Controller;
    std::shared_ptr<AnimatorAvatar> m_Avatar;
    float m_Speed = 1;
    std::string m_State;
    const AnimatorController::State* m_Current = nullptr;
    float m_StateTime = 0;
    std::set<std::string, std::less<>> m_Triggers;
    std::unordered_map<std::string, bool> m_Bools;
    std::vector<Binding> m_Bindings;
};

} // namespace engine
