// Animator controllers and clips as JSON: parsed both ways; a controller that parses plays on a small
// object tree for a second while its triggers and bools are pulled, and every curve of a clip is sampled
// at ordinary and extreme times.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAvatar.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fuzz/FuzzStage.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A component with one number field, for curves that animate a component property.
class Dial : public engine::Component {
public:
    std::string_view TypeName() const override { return "Dial"; }
    static void DescribeFields(engine::ComponentFields<Dial>& fields) { fields.Field("value", &Dial::value); }
    float value = 0;
};
UPRIGHT_COMPONENT(Dial);

// Discards the results: the aim is that no time, not even an infinity or NaN, makes sampling
// crash.
void SampleEveryCurve(const engine::AnimationClip& clip) {
    const float inf = std::numeric_limits<float>::infinity();
    const float times[] = {0.0f,          clip.Length() * 0.5f,
                           clip.Length(), -1.0f,
                           1e30f,         -inf,
                           inf,           std::numeric_limits<float>::quiet_NaN()};
    for (const auto& curve : clip.Curves()) {
        for (float time : times) {
            (void)engine::AnimationClip::Sample(curve, time);
        }
    }
}

// Names under a member of the document's object ("parameters", "states"), to pull and play.
std::vector<std::string> NamesUnder(const nlohmann::json& document, const char* member) {
    std::vector<std::string> names;
    // A document that is not an object, or a member of another type, gives an empty list, so
    // callers need no checks of their own.
    if (document.is_object() && document.contains(member) && document[member].is_object()) {
        for (const auto& item : document[member].items()) {
            names.push_back(item.key());
        }
    }
    return names;
}

void Play(const std::shared_ptr<engine::AnimatorController>& controller, std::string_view json,
          const std::shared_ptr<engine::AnimatorAvatar>& rig) {
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    const auto parameters = NamesUnder(document, "parameters");
    const auto states = NamesUnder(document, "states");
    for (const auto& name : states) {
        if (const auto* state = controller->FindState(name); state != nullptr && state->clip) {
            SampleEveryCurve(*state->clip);
        }
    }

    engine::Runtime& runtime = upright::fuzz::Stage().GetRuntime();
    engine::GameObject& root = engine::GameObject::Create("Root");
    root.AddComponent<Dial>();
    engine::GameObject& lid = engine::GameObject::Create("Lid", &root.GetTransform());
    lid.AddComponent<Dial>();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(controller);
    if (rig) {
        animator.SetAvatar(rig);
    }
    for (int frame = 0; frame < 60; ++frame) {
        if (!parameters.empty() && frame % 7 == 0) {
            const std::string& name = parameters[frame / 7 % parameters.size()];
            animator.SetTrigger(name);
            animator.SetBool(name, frame % 2 == 0);
        }
        if (!states.empty() && frame % 23 == 0) {
            animator.Play(states[frame / 23 % states.size()]);
        }
        runtime.Step(1.0 / 60.0);
    }
    runtime.GetScene().DestroyAll();
    runtime.Step(1.0 / 60.0);
}

} // namespace

UPRIGHT_FUZZ_SETUP() {
    upright::fuzz::Stage();
}

UPRIGHT_FUZZ_TARGET(input) {
    const std::string_view json = input.text;
    if (const auto clip = engine::AnimationClip::Parse(json, "fuzz.anim.json")) {
        SampleEveryCurve(*clip);
    }
    // A document may be a rig as well ("bones" beside "states"): the controller then plays through it.
    const auto rig = engine::AnimatorAvatar::Parse(json, "fuzz.avatar.json");
    if (rig) {
        for (const auto& [bone, path] : rig->Bones()) {
            (void)rig->Resolve(bone);
        }
    }
    if (const auto controller = engine::AnimatorController::Parse(json, "fuzz.controller.json")) {
        Play(controller, json, rig);
    }
}
