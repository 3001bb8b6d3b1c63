#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, usually on the camera: positional sounds are heard from its object's place
// and facing. With several listeners the first enabled one counts. The global volume scales everything.
class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;

    std::string_view TypeName() const override { return "AudioListener"; }

    // The listener that counts: the earliest enabled one still alive, or nullptr.
    static AudioListener* Main();
    // The master volume over all sounds, in [0, 1]; 1 until set.
    static float Volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<AudioListener*>& Enabled();
};

} // namespace engine
