/*
 * Runs a state machine over an object tree and writes the current clip's values into transforms
 * and component fields. Update advances the state's time, follows transitions and then samples the
 * clip; Enter makes a state current, and Bind looks up the objects and fields its curves drive, so
 * that sampling needs no search by name. m_Current and the bindings hold raw pointers into the
 * controller's states and clips, so they must be cleared whenever m_Controller is replaced.
 * Triggers and bools are stored apart from the states and outlive such a change.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

UPRIGHT_COMPONENT(Animator);

// The loaders of the component's two asset kinds live in its file, so a template naming an Animator also
// finds the controller and clip loaders.
void RegisterAnimatorTypes() {
    // The static local runs the registration on the first call and skips it on later ones. Each
    // loader puts the ending back on the path so that parse errors name the file.
    static const bool registered = [] {
        AssetLoaderRegistry::Register<AnimatorController>(
            {"controller.json"}, [](const auto& bytes, const std::string& path) {
                return std::static_pointer_cast<Asset>(AnimatorController::Parse(
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    path + ".controller.json"));
            });
        AssetLoaderRegistry::Register<AnimatorAvatar>(
            {"avatar.json"}, [](const auto& bytes, const std::string& path) {
                return std::static_pointer_cast<Asset>(AnimatorAvatar::Parse(
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    path + ".avatar.json"));
            });
        AssetLoaderRegistry::Register<AnimationClip>(
            {"anim.json"}, [](const auto& bytes, const std::string& path) {
                return std::static_pointer_cast<Asset>(AnimationClip::Parse(
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    path + ".anim.json"));
            });
        return true;
    }();
    (void)registered;
}

namespace {
const bool s_Registered = (RegisterAnimatorTypes(), true);
} // namespace

void Animator::DescribeFields(ComponentFields<Animator>& fields) {
    fields.Property("controller", &Animator::SetController, &Animator::Controller)
        .Property("speed", &Animator::SetSpeed, &Animator::Speed)
        .Property("avatar", &Animator::SetAvatar, &Animator::Avatar);
}

// Bindings hold objects already found through the old rig, so they are looked up afresh. The state
// and its time stay, and the animation goes on from where it was.
void Animator::SetAvatar(std::shared_ptr<AnimatorAvatar> avatar) {
    m_Avatar = std::move(avatar);
    m_Bindings.clear();
    if (m_Current != nullptr && m_Current->clip) {
        Bind(*m_Current->clip);
    }
}

// With m_Current null, the next Update enters the new entry state, which also resets the state
// time.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_Controller = std::move(controller);
    m_Current = nullptr;
    m_State.clear();
    m_Bindings.clear();
}

// A name declared with the other kind counts as unknown, so SetBool on a trigger warns and stores
// nothing.
bool Animator::KnownParameter(const std::string& name, AnimatorController::ParameterKind kind) const {
    if (!m_Controller) {
        return true; // checked once a controller arrives
    }
    const auto* found = m_Controller->FindParameter(name);
    if (found == nullptr || *found != kind) {
        Log::Warning("Animator on \"" + GetGameObject().Name() + "\": no " +
                     (kind == AnimatorController::ParameterKind::Trigger ? "trigger" : "bool") +
                     " parameter \"" + name + "\"");
        return false;
    }
    return true;
}

void Animator::SetTrigger(const std::string& name) {
    if (KnownParameter(name, AnimatorController::ParameterKind::Trigger)) {
        m_Triggers.insert(name);
    }
}

void Animator::ResetTrigger(const std::string& name) {
    m_Triggers.erase(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (KnownParameter(name, AnimatorController::ParameterKind::Bool)) {
        m_Bools[name] = value;
    }
}

bool Animator::GetBool(const std::string& name) const {
    const auto found = m_Bools.find(name);
    return found != m_Bools.end() && found->second;
}

// Samples at once, so the pose at time 0 is on the objects before the next Update. Playing the
// current state restarts it, and an unknown name leaves the running state alone.
void Animator::Play(std::string_view state) {
    const AnimatorController::State* found = m_Controller ? m_Controller->FindState(state) : nullptr;
    if (found == nullptr) {
        Log::Warning("Animator on \"" + GetGameObject().Name() + "\": no state \"" + std::string(state) +
                     "\"");
        return;
    }
    Enter(*found);
    Sample();
}

void Animator::Enter(const AnimatorController::State& state) {
    m_Current = &state;
    m_State = state.name;
    m_StateTime = 0;
    m_Bindings.clear();
    if (state.clip) {
        Bind(*state.clip);
    }
}

// A curve whose object or field can't be found is reported and left out, and the others still
// play. Objects added to the tree later are not picked up until the next bind.
void Animator::Bind(const AnimationClip& clip) {
    for (const auto& curve : clip.Curves()) {
        const std::string& path = m_Avatar ? m_Avatar->Resolve(curve.path) : curve.path;
        Transform* transform = path == "." || path.empty() ? &GetTransform() : GetTransform().Find(path);
        if (transform == nullptr) {
            Log::Warning("Animator on \"" + GetGameObject().Name() + "\": clip " + clip.Path() +
                         " animates missing \"" + path + "\"");
            continue;
        }
        Binding binding{&curve, Ref<Transform>(transform), nullptr, nullptr};
        if (curve.property == AnimationClip::Property::ComponentField) {
            const ComponentType* type = ComponentRegistry::Find(curve.component);
            Component* component = nullptr;
            if (type != nullptr) {
                for (const auto& candidate : transform->GetGameObject().Components()) {
                    const Component& held = *candidate;
                    // Exact type match: a component of a class derived from the named one is not
                    // taken, and with several of the same type the first is animated.
                    if (std::type_index(typeid(held)) == type->type) {
                        component = candidate.get();
                        break;
                    }
                }
            }
            binding.field = type != nullptr ? type->FindField(curve.field) : nullptr;
            // Only number fields can be keyed.
            if (binding.field != nullptr && !binding.field->check(TemplateJson(0.5), NoObjects()).empty()) {
                binding.field = nullptr;
            }
            if (component == nullptr || binding.field == nullptr) {
                Log::Warning("Animator on \"" + GetGameObject().Name() + "\": no field " + curve.component +
                             "." + curve.field + " (a number) on \"" + curve.path + "\"");
                continue;
            }
            binding.component = Ref<Component>(component);
        }
        m_Bindings.push_back(binding);
    }
}

// Takes at most one transition, the first in list order whose conditions all hold, so the order in
// the controller decides between rivals.
bool Animator::TryTransitions() {
    const float length = m_Current->clip ? m_Current->clip->Length() : 0.0f;
    for (const auto& transition : m_Controller->Transitions()) {
        if (transition.from != "*" && transition.from != m_State) {
            continue;
        }
        if (transition.from == "*" && transition.to == m_State && transition.trigger.empty()) {
            continue; // an any-state bool or exit transition would otherwise restart its own target every
                      // frame
        }
        if (!transition.trigger.empty() && !m_Triggers.contains(transition.trigger)) {
            continue;
        }
        // A bool that was never set reads as false, so a transition wanting false can fire without
        // any SetBool.
        if (!transition.boolean.empty() && GetBool(transition.boolean) != transition.equals) {
            continue;
        }
        // State time is not wrapped for looping clips: with a 2 second clip, exitTime 1.5 waits
        // for 3 seconds, halfway through the second round. Without a clip the length is 0, so
        // exitTime holds nothing back.
        if (transition.exitTime >= 0 && m_StateTime < transition.exitTime * length) {
            continue;
        }
        // Used up after every condition has held, so a trigger set before the exit time waits for
        // it and is not lost.
        if (!transition.trigger.empty()) {
            m_Triggers.erase(transition.trigger);
        }
        if (const auto* next = m_Controller->FindState(transition.to)) {
            Enter(*next);
            return true;
        }
    }
    return false;
}

void Animator::Sample() {
    if (m_Current == nullptr || !m_Current->clip) {
        return;
    }
    const AnimationClip& clip = *m_Current->clip;
    float time = m_StateTime;
    // At time 5 a looping clip of 2 seconds shows second 1, and one that does not loop stays at 2.
    // The length check matters because fmod by zero gives NaN.
    if (clip.Loops() && clip.Length() > 0) {
        time = std::fmod(time, clip.Length());
    } else {
        time = std::min(time, clip.Length());
    }
    if (!std::isfinite(time)) {
        time =
            0; // a speed set from code may be infinite or NaN; the pose starts over rather than reading junk
    }
    for (const auto& binding : m_Bindings) {
        Transform* transform = binding.transform.Get();
        if (transform == nullptr) {
            continue;
        }
        const Vector3 value = AnimationClip::Sample(*binding.curve, time);
        switch (binding.curve->property) {
        case AnimationClip::Property::Position:
            transform->SetLocalPosition(value);
            break;
        case AnimationClip::Property::Rotation:
            transform->SetLocalRotation(EulerToQuaternion(value));
            break;
        case AnimationClip::Property::Scale:
            transform->SetLocalScale(value);
            break;
        case AnimationClip::Property::ComponentField:
            if (Component* component = binding.component.Get()) {
                binding.field->read(*component, TemplateJson(value.x), NoObjects());
            }
            break;
        }
    }
}

void Animator::Update() {
    if (!m_Controller) {
        return;
    }
    if (m_Current == nullptr) {
        const auto* entry = m_Controller->FindState(m_Controller->Entry());
        if (entry == nullptr) {
            return;
        }
        Enter(*entry);
    } else {
        // Both speeds multiply: with 2 on the component and 1.5 on the state, a frame of 0.1
        // seconds adds 0.3. The frame that enters the entry state adds nothing, so its clip starts
        // at 0.
        m_StateTime += Time::DeltaTime() * m_Speed * m_Current->speed;
    }
    // A bounded number of hops per frame, so a cycle of instant transitions cannot hang the frame.
    for (int hop = 0; hop < 8 && TryTransitions(); ++hop) {
    }
    // Comes after the transitions, so a state entered this frame shows its first pose now and not
    // a frame late.
    Sample();
}

} // namespace engine
