#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/IAudioDevice.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class AudioSource;
class Runtime;

// The audio system of a runtime: owns the device it is given (chosen where the program is put together),
// follows the AudioListener, and once a frame (OnLateUpdate) pushes every sounding AudioSource's place and
// gain to the device and frees the voices that finished. Distance roll-off is computed here, not by OpenAL,
// so that it is exact for every minDistance including 0 (the device runs with no distance model of its own).
// AudioSource and AudioListener reach the current runtime's system through Current().
class AudioSystem : public IRuntimeSystem {
public:
    // Takes the device and registers with the runtime (and leaves it when destroyed); without a runtime it is
    // never current.
    explicit AudioSystem(std::unique_ptr<IAudioDevice> device, Runtime* runtime = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current runtime's audio system, or nullptr (the rule in RuntimeSystem.h).
    static AudioSystem* Current();
    // Logs once per process that sounds are asked for with no audio system.
    static void WarnMissing();

    IAudioDevice& Device() { return *m_Device; }
    // Where the main listener is now (the origin without one).
    Vector3 ListenerPosition() const;
    // Sources holding voices now.
    int SoundingSourceCount() const { return static_cast<int>(m_Sources.size()); }
    // Unique per system made in this process; voices are only valid on the system of their serial.
    std::uint64_t Serial() const { return m_Serial; }

    // Pushes the main listener's placement and the listener volume to the device; returns its position.
    // Runs each frame, and before a voice starts so that its first samples are already placed right.
    Vector3 SyncListener();

    void OnLateUpdate() override;

private:
    friend class AudioSource;
    // A source that holds voices now.
    void Track(AudioSource& source);

    std::unique_ptr<IAudioDevice> m_Device;
    Runtime* m_Runtime;
    std::uint64_t m_Serial;
    std::vector<Ref<AudioSource>> m_Sources;
};

} // namespace engine
