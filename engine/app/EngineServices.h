#pragma once
#include <memory>

#include "engine/anim/TweenManager.h"
#include "engine/app/PlatformPump.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/host/HostAdPump.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

class HostSignalSystem;
class Runtime;

// The systems every run of the game has, windowed or headless, joined to one runtime in this order:
// platform pump, host ad networks, host signals, tweens, UI, audio, rendering. Also registers every engine
// component type, so templates can name any of them whatever the program happens to reference.
class EngineServices {
public:
    EngineServices(Runtime& runtime, std::unique_ptr<IRenderDevice> renderDevice,
                   std::unique_ptr<IAudioDevice> audioDevice);
    // Destroys the scene's objects first, while the systems they talk to still exist.
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    RenderSystem& Render() { return *m_Render; }
    AudioSystem& Audio() { return *m_Audio; }
    UISystem& UI() { return *m_Ui; }
    TweenManager& Tweens() { return *m_Tweens; }

private:
    Runtime& m_Runtime;
    PlatformPump m_Pump;
    HostAdPump m_AdPump;
    std::unique_ptr<HostSignalSystem> m_Signals;
    std::unique_ptr<TweenManager> m_Tweens;
    std::unique_ptr<AudioSystem> m_Audio;
    std::unique_ptr<RenderSystem> m_Render;
    std::unique_ptr<UISystem> m_Ui;
};

} // namespace engine
