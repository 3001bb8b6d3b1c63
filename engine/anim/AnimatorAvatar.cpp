/*
 * Reads a rig's table of bone names and object paths from JSON and answers lookups in it. Parse
 * refuses the whole rig if an entry is bad, yet goes through all entries so that one load reports
 * each of them.
 */
#include "engine/anim/AnimatorAvatar.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AnimatorAvatar> AnimatorAvatar::Parse(std::string_view json, const std::string& fileName) {
    TemplateJson document;
    try {
        document = TemplateJson::parse(json.begin(), json.end());
    } catch (const std::exception& error) {
        Log::Error("AnimatorAvatar " + fileName + ": bad JSON: " + error.what());
        return nullptr;
    }
    const auto bones = document.is_object() ? document.find("bones") : document.end();
    if (!document.is_object() || bones == document.end() || !bones->is_object()) {
        Log::Error("AnimatorAvatar " + fileName + " at /bones: expected an object of bone paths");
        return nullptr;
    }
    if (bones->size() > MAX_BONES) {
        Log::Error("AnimatorAvatar " + fileName + " at /bones: " + std::to_string(bones->size()) +
                   " bones, at most " + std::to_string(MAX_BONES));
        return nullptr;
    }
    auto avatar = std::make_shared<AnimatorAvatar>();
    bool ok = true;
    for (auto it = bones->begin(); it != bones->end(); ++it) {
        if (!it.value().is_string() || it.key().empty()) {
            Log::Error("AnimatorAvatar " + fileName + " at /bones/" + it.key() + ": expected an object path");
            ok = false;
            continue;
        }
        avatar->m_Bones[it.key()] = it.value().get<std::string>();
    }
    return ok ? avatar : nullptr;
}

// The result refers either to the map's entry or to the argument itself, so it must not be kept
// longer than the rig or the string passed in. Animator::Bind relies on the fallback to send every
// curve path through here when a rig is set.
const std::string& AnimatorAvatar::Resolve(const std::string& bone) const {
    const auto found = m_Bones.find(bone);
    return found != m_Bones.end() ? found->second : bone;
}

} // namespace engine
