/*
 * Creates the shared systems around one runtime and takes them apart again. The constructor
 * registers component types, then adds the pumps and signals itself, while tweens, audio, render
 * and UI are handed the runtime; the destructor empties the scene and then goes through the
 * systems in reverse.
 */
#include "engine/app/EngineServices.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostSignalSystem.h"
#include "engine/physics/PhysicsComponents.h"

namespace engine {

EngineServices::EngineServices(Runtime& runtime, std::unique_ptr<IRenderDevice> renderDevice,
                               std::unique_ptr<IAudioDevice> audioDevice)
    : m_Runtime(runtime) {
    RegisterPhysicsComponents();
    RegisterAnimatorTypes();
    m_Runtime.AddSystem(&m_Pump);
    m_Runtime.AddSystem(&m_AdPump);
    m_Signals = std::make_unique<HostSignalSystem>();
    m_Runtime.AddSystem(m_Signals.get());
    m_Tweens = std::make_unique<TweenManager>(m_Runtime);
    m_Audio = std::make_unique<AudioSystem>(std::move(audioDevice), &m_Runtime);
    m_Render = std::make_unique<RenderSystem>(m_Runtime, std::move(renderDevice));
    // The UI lays out in late update, before the render system draws it as its overlay.
    m_Ui = std::make_unique<UISystem>(m_Runtime, m_Render.get());
}

EngineServices::~EngineServices() {
    m_Runtime.GetScene().DestroyAll();
    // The UI was given a raw pointer to the render system, so it must go first.
    m_Ui.reset();
    m_Render.reset();
    m_Audio.reset();
    m_Tweens.reset();
    m_Runtime.RemoveSystem(m_Signals.get());
    m_Signals.reset();
    m_Runtime.RemoveSystem(&m_AdPump);
    m_Runtime.RemoveSystem(&m_Pump);
}

} // namespace engine
