#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

// A model rig: which object of a model each bone of the clips moves, read from JSON (NAME.avatar.json):
//   {"bones": {"Hips": "Body/Pelvis", "LegL": "Body/Pelvis/Thigh_L"}}
// Clips name bones; an Animator with a rig finds each bone's object through it, so one clip plays on models
// built differently. A curve path the rig does not name is used as written.
class AnimatorAvatar : public Asset {
public:
    // Bones a rig may name; a larger document is refused.
    static constexpr std::size_t MAX_BONES = 256;

    // nullptr after logging one line per fault, naming the file and the place in it.
    static std::shared_ptr<AnimatorAvatar> Parse(std::string_view json, const std::string& fileName);

    // The object path of a bone, or the path itself when the rig does not name it.
    const std::string& Resolve(const std::string& bone) const;
    const std::map<std::string, std::string, std::less<>>& Bones() const { return m_Bones; }

private:
    std::map<std::string, std::string, std::less<>> m_Bones;
};

} // namespace engine
