#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"

namespace engine {

// Named states playing clips, and the transitions between them, read from JSON (resources named
// NAME.controller.json; clips NAME.anim.json, so neither is mistaken for a template):
//   {"parameters": {"onCollide": "trigger", "lit": "bool"},
//    "entry": "Idle",
//    "states": {"Idle": {"clip": "Animation/Door_Idle"},
//               "Open": {"clip": {"length": 1, "curves": [...]}, "speed": 1.5}},
//    "transitions": [{"from": "Idle", "to": "Open", "trigger": "onCollide"},
//                    {"from": "*", "to": "Idle", "bool": "lit", "equals": false},
//                    {"from": "Open", "to": "Idle", "exitTime": 1}]}
// A clip is a resource path (AnimationClip) or written inline. "from": "*" is any state. A transition fires
// on its trigger, on its bool parameter equalling "equals" (default true), or once the state has played
// exitTime clip lengths; with several conditions all must hold.
class AnimatorController : public Asset {
public:
    enum class ParameterKind { Trigger, Bool };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip; // may be null: a state that holds still
        float speed = 1;
    };
    struct Transition {
        std::string from; // "*" for any state
        std::string to;
        std::string trigger;
        std::string boolean;
        bool equals = true;
        float exitTime = -1; // negative: no exit time
    };

    static std::shared_ptr<AnimatorController> Parse(std::string_view json, const std::string& fileName);

    const std::string& Entry() const { return m_Entry; }
    const State* FindState(std::string_view name) const;
    const std::vector<Transition>& Transitions() const { return m_Transitions; }
    // The kind of a parameter, or nullptr when the controller has none of that name.
    const ParameterKind* FindParameter(std::string_view name) const;

private:
    std::string m_Entry;
    std::vector<State> m_States;
    std::vector<Transition> m_Transitions;
    std::map<std::string, ParameterKind, std::less<>> m_Parameters;
};

} // namespace engine
