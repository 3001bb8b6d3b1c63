#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

template <typename C> class ComponentFields;

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Cone, Sphere, Box };

// A value picked uniformly between min and max for each particle.
struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
    float Pick() const;
};

// count particles at time seconds into each cycle of the system's duration, repeated cycles times
// every interval seconds (all at once when the interval is not positive).
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
};

// Everything that shapes an emitter; edit through ParticleSystem::Settings().
struct ParticleSettings {
    // Length of one cycle in seconds; looping systems start the next cycle when it ends.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    FloatRange startLifetime{1.0f, 1.0f};
    FloatRange startSpeed{5.0f, 5.0f};
    FloatRange startSize{0.2f, 0.2f};
    // Each particle's colour is picked between these two.
    Color startColorA{};
    Color startColorB{};
    // Multiplies the scene's gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    // A constant world-space acceleration, for wind.
    Vector3 force{0, 0, 0};
    // Local: particles move with the emitter's object. World: they stay where they were emitted.
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    // Particles per second while playing.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Cone: from a disc of the radius, spreading by coneAngle degrees about local +Y.
    // Sphere: from inside the radius, outwards. Box: from inside boxSize, along local +Y.
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;
    float radius = 0.5f;
    Vector3 boxSize{1, 1, 1};
    // Keys (time 0..1 of a particle's life, value) multiplied into colour and size; empty keeps them.
    std::vector<std::pair<float, Color>> colorOverLifetime;
    std::vector<std::pair<float, float>> sizeOverLifetime;
};

struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor{};
};

// An emitter of camera-facing particles simulated on the CPU each frame in game time: confetti,
// steam, flames, wind, sparkles. Play, Stop and Clear reach child emitters too unless told otherwise.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    std::string_view TypeName() const override { return "ParticleSystem"; }

    ParticleSettings& Settings() { return m_Settings; }
    const ParticleSettings& Settings() const { return m_Settings; }
    // Unlit, additive-free soft dots by default; set a texture or blend mode here.
    Material& GetMaterial() { return *m_Material; }
    const Material& GetMaterial() const { return *m_Material; }

    // Starts (or resumes) emitting from the start of a cycle.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless clear is true.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes all live particles.
    void Clear(bool withChildren = true);
    // Emits count particles at once, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return m_Playing; }
    // Playing, or with particles still alive.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& Particles() const { return m_Particles; }
    // Advances the simulation (Update does this with Time::DeltaTime).
    void Simulate(float seconds);

    // Rebuilds the quads facing a camera with the given world right and up axes, in world space.
    const Mesh& BuildBillboards(const Vector3& right, const Vector3& up);
    // A soft white dot, the default particle texture.
    static const std::shared_ptr<Texture>& DefaultTexture();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Template fields: see docs/render.md.
    static void DescribeFields(ComponentFields<ParticleSystem>& fields);

private:
    void EmitOne();
    template <typename F> void ForEachInTree(bool withChildren, F action);

    ParticleSettings m_Settings;
    std::shared_ptr<Material> m_Material;
    std::vector<Particle> m_Particles;
    Mesh m_Mesh;
    bool m_Playing = false;
    float m_Time = 0;
    float m_EmitCarry = 0;
    bool m_CycleStart = true;
    bool m_Controlled = false;
};

} // namespace engine
