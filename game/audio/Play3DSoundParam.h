#pragma once
#include <string>

#include "engine/audio/AudioRolloffMode.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace upright {

// Options of a positional (3D) sound played from a scene object.
struct Play3DSoundParam {
    // The scene object the sound comes from.
    engine::Ref<engine::Transform> trans;
    // Clip name below "Audio/" ("SoundEffect/level_done").
    std::string name;
    bool loop = false;
    float maxDistance = 5;
    engine::AudioRolloffMode audioRolloffMode = engine::AudioRolloffMode::Linear;
    float volume = 1;
    // Kept for callers that set it; playback does not use it.
    bool ignoreListenerVolume = false;
};

} // namespace upright
