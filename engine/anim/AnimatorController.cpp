/*
 * Builds an animation state machine from JSON and finds its states and parameters by name. Parse
 * reads parameters and states first, because the entry and the transitions are checked against
 * those names. Faults are logged and parsing carries on where it can, but one is enough to make
 * the result null. An Animator keeps the state pointers it gets from FindState, so the state list
 * must not change once parsing is done.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view json,
                                                              const std::string& fileName) {
    TemplateJson document;
    try {
        document = TemplateJson::parse(json.begin(), json.end());
    } catch (const std::exception& error) {
        Log::Error("AnimatorController " + fileName + ": bad JSON: " + error.what());
        return nullptr;
    }
    bool ok = true;
    const auto fail = [&](const std::string& at, const std::string& what) {
        Log::Error("AnimatorController " + fileName + " at " + at + ": " + what);
        ok = false;
    };
    auto controller = std::make_shared<AnimatorController>();
    // The order of the tests matters: indexing a mutable JSON object with a missing key would
    // insert it, so contains comes first.
    if (!document.is_object() || !document.contains("states") || !document["states"].is_object()) {
        fail("/states", "expected an object of states");
        return nullptr;
    }
    if (auto parameters = document.find("parameters"); parameters != document.end()) {
        for (auto it = parameters->begin(); parameters->is_object() && it != parameters->end(); ++it) {
            // A kind that is not text becomes an empty string and so ends in the failing branch
            // below.
            const std::string kind = it.value().is_string() ? it.value().get<std::string>() : "";
            if (kind == "trigger") {
                controller->m_Parameters[it.key()] = ParameterKind::Trigger;
            } else if (kind == "bool") {
                controller->m_Parameters[it.key()] = ParameterKind::Bool;
            } else {
                fail("/parameters/" + it.key(), "expected \"trigger\" or \"bool\", got " + it.value().dump());
            }
        }
    }
    for (auto it = document["states"].begin(); it != document["states"].end(); ++it) {
        const std::string at = "/states/" + it.key();
        // A state starts with no clip and speed 1, and stays that way if the body is an empty
        // object.
        State state{it.key(), nullptr, 1};
        const TemplateJson& body = it.value();
        if (!body.is_object()) {
            fail(at, "expected an object");
            continue;
        }
        // A clip is either text, the path of a resource that is loaded, or an object written in
        // place. Leaving it out is allowed and gives a state that poses nothing.
        if (auto clip = body.find("clip"); clip != body.end()) {
            if (clip->is_string()) {
                state.clip = Resources::Load<AnimationClip>(clip->get<std::string>());
                if (!state.clip) {
                    fail(at + "/clip", "no clip at \"" + clip->get<std::string>() + "\"");
                }
            } else {
                // The inline parse logs its own faults under this state's place in the file, so
                // only the flag is updated here.
                state.clip = AnimationClip::Parse(*clip, fileName, at + "/clip");
                ok = ok && state.clip != nullptr;
            }
        }
        if (auto speed = body.find("speed"); speed != body.end()) {
            // The check is made on the float, since a large double can become infinite when
            // narrowed. Zero and negative speeds are accepted.
            speed->is_number() && std::isfinite(speed->get<float>())
                ? void(state.speed = speed->get<float>())
                : fail(at + "/speed", "expected a finite number, got " + speed->dump());
        }
        controller->m_States.push_back(std::move(state));
    }
    // Without a text entry the first state is used. With no states either, the entry stays empty,
    // the check below is skipped, and an Animator's Update finds nothing to enter.
    const std::string first = controller->m_States.empty() ? "" : controller->m_States[0].name;
    const auto entry = document.find("entry");
    controller->m_Entry = entry != document.end() && entry->is_string() ? entry->get<std::string>() : first;
    if (!controller->m_Entry.empty() && !controller->FindState(controller->m_Entry)) {
        fail("/entry", "no state \"" + controller->m_Entry + "\"");
    }
    if (auto transitions = document.find("transitions");
        transitions != document.end() && transitions->is_array()) {
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            const TemplateJson& entry = (*transitions)[i];
            const std::string at = "/transitions/" + std::to_string(i);
            if (!entry.is_object()) {
                fail(at, "expected an object");
                continue;
            }
            Transition transition;
            // A missing key gives the default, while a present key of the wrong type throws. The
            // defaults mean from any state, a bool compared with true, and no exit time.
            try {
                transition.from = entry.value("from", std::string("*"));
                transition.to = entry.value("to", std::string());
                transition.trigger = entry.value("trigger", std::string());
                transition.boolean = entry.value("bool", std::string());
                transition.equals = entry.value("equals", true);
                transition.exitTime = entry.value("exitTime", -1.0f);
            } catch (const std::exception& error) {
                fail(at, std::string("a value of the wrong kind: ") + error.what());
                continue;
            }
            // The chain reports only the first fault of each transition. A missing "to" arrives
            // here as an empty name and normally fails this first test.
            if (!controller->FindState(transition.to)) {
                fail(at + "/to", "no state \"" + transition.to + "\"");
            } else if (transition.from != "*" && !controller->FindState(transition.from)) {
                fail(at + "/from", "no state \"" + transition.from + "\"");
            } else if (transition.trigger.empty() && transition.boolean.empty() && transition.exitTime < 0) {
                fail(at, "a transition needs a trigger, a bool or an exitTime");
            } else if (!transition.trigger.empty() && !controller->FindParameter(transition.trigger)) {
                fail(at + "/trigger", "no parameter \"" + transition.trigger + "\"");
            } else if (!transition.boolean.empty() && !controller->FindParameter(transition.boolean)) {
                fail(at + "/bool", "no parameter \"" + transition.boolean + "\"");
            } else {
                // File order is kept, and it is the order in which an Animator tries the
                // transitions.
                controller->m_Transitions.push_back(std::move(transition));
            }
        }
    }
    return ok ? controller : nullptr;
}

// Returns a pointer into the state list, valid as long as the controller lives, or null if no
// state has that name.
const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const auto& state : m_States) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

// Returns a pointer to the kind so that null can stand for an unknown parameter.
const AnimatorController::ParameterKind* AnimatorController::FindParameter(std::string_view name) const {
    const auto found = m_Parameters.find(name);
    return found == m_Parameters.end() ? nullptr : &found->second;
}

} // namespace engine
