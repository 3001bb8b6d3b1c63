/*
 * Emits, ages and moves particles on the CPU, then turns the live ones into camera-facing quads.
 * Play and Stop only set state; Simulate, run from Update, does the work in a fixed order: move
 * and age the living, drop the dead, fire bursts, then emit at the steady rate. Both kinds of
 * emission go through Emit, which keeps the system within maxParticles. BuildBillboards reads the
 * resulting particles and changes none of them, so it can run once per camera between steps.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"

namespace engine {

UPRIGHT_COMPONENT(ParticleSystem);
namespace {
constexpr Vector3 GRAVITY{0, -9.81f, 0};

Vector3 RandomUnitVector() {
    // A uniform height z with a uniform angle covers the sphere evenly, without crowding at the
    // poles. The max keeps rounding from giving sqrt a negative number.
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Piecewise linear lookup; keys must be in ascending time. Outside the keys the first or last
// value holds. With size keys (0, 1) and (1, 0), t = 0.25 gives k = 0.25 and the value 0.75. Two
// keys at the same time make a sudden step.
template <typename T> T Evaluate(const std::vector<std::pair<float, T>>& keys, float t, T fallback) {
    if (keys.empty()) {
        return fallback;
    }
    if (t <= keys.front().first) {
        return keys.front().second;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            const float k = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            if constexpr (std::is_same_v<T, Color>) {
                return Lerp(keys[i - 1].second, keys[i].second, k);
            } else {
                return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * k;
            }
        }
    }
    return keys.back().second;
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

float FloatRange::Pick() const {
    // Bounds given in the wrong order still work. Equal bounds return at once and use up no random
    // number, so making a range wider shifts the random sequence for whatever draws next.
    return min == max ? min : Random::Range(std::min(min, max), std::max(min, max));
}

// Each system gets a material of its own, so editing it through GetMaterial leaves other emitters
// alone; only the default texture is shared.
ParticleSystem::ParticleSystem() : m_Material(std::make_shared<Material>()) {
    m_Material->blend = BlendMode::Transparent;
    m_Material->lit = false;
    m_Material->receiveShadows = false;
    m_Material->texture = DefaultTexture();
    m_Mesh.SetDynamic(true);
}

const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
    // Built on the first call and shared from then on.
    static const std::shared_ptr<Texture> texture = [] {
        constexpr int SIZE = 32;
        auto dot = std::make_shared<Texture>(SIZE, SIZE, Color(1, 1, 1, 0));
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const float dx = (x + 0.5f) / SIZE * 2.0f - 1.0f;
                const float dy = (y + 0.5f) / SIZE * 2.0f - 1.0f;
                // Falls from 1 at the centre to 0 at the inscribed circle. Doubling it below keeps
                // the dot solid out to half the radius and fades the rest: at distance 0.75 the
                // falloff is 0.25 and the alpha 0.5.
                const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                dot->SetPixel(x, y, Color(1, 1, 1, std::min(1.0f, falloff * 2.0f)));
            }
        }
        return dot;
    }();
    return texture;
}

template <typename F> void ParticleSystem::ForEachInTree(bool withChildren, F action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& system) {
        system.m_Controlled = true;
        // Playing a system that already plays does not restart its cycle. One that was stopped
        // begins again at time 0, with m_CycleStart set so that a burst at exactly 0 fires.
        if (!system.m_Playing) {
            system.m_Playing = true;
            system.m_Time = 0;
            system.m_EmitCarry = 0;
            system.m_CycleStart = true;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachInTree(withChildren, [clear](ParticleSystem& system) {
        system.m_Controlled = true;
        system.m_Playing = false;
        if (clear) {
            system.m_Particles.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& system) { system.m_Particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    // Only free slots can take a particle, so a huge count costs no more than a full system.
    const int room = m_Settings.maxParticles - static_cast<int>(m_Particles.size());
    // With 990 of 1000 particles alive, a request for 50 emits 10. A zero or negative result emits
    // nothing.
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_Particles.size()) >= m_Settings.maxParticles) {
        return;
    }
    const ParticleSettings& s = m_Settings;
    Vector3 position(0);
    Vector3 direction(0, 1, 0);
    switch (s.shape) {
    case ParticleShape::Cone: {
        const float angle = Random::Range(0.0f, 6.2831853f);
        // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half
        // the radius, which encloses a quarter of the area.
        const float distance = s.radius * std::sqrt(Random::Value());
        position = {distance * std::cos(angle), 0, distance * std::sin(angle)};
        const float spread = std::tan(s.coneAngle * DEG_TO_RAD);
        // Points on the rim lean out by the full cone angle, points nearer the axis less.
        const float lean = s.radius > 0 ? distance / s.radius : Random::Value();
        direction =
            glm::normalize(Vector3(std::cos(angle) * spread * lean, 1.0f, std::sin(angle) * spread * lean));
        break;
    }
    case ParticleShape::Sphere:
        direction = RandomUnitVector();
        // The cube root does for volume what the square root does for the disc: a draw of 0.125
        // lands at half the radius, which encloses an eighth of the ball.
        position = direction * (s.radius * std::cbrt(Random::Value()));
        break;
    case ParticleShape::Box:
        position = {Random::Range(-0.5f, 0.5f) * s.boxSize.x, Random::Range(-0.5f, 0.5f) * s.boxSize.y,
                    Random::Range(-0.5f, 0.5f) * s.boxSize.z};
        break;
    }
    Particle particle;
    // The floor keeps the age / lifetime division in BuildBillboards away from zero.
    particle.lifetime = std::max(s.startLifetime.Pick(), 0.001f);
    particle.startSize = s.startSize.Pick();
    // One draw blends all the channels together, so colours lie on the line between A and B.
    particle.startColor = Lerp(s.startColorA, s.startColorB, Random::Value());
    const float speed = s.startSpeed.Pick();
    // World particles take the emitter's placement once, here, and later moves do not drag them
    // along. Local ones stay in the emitter's axes until BuildBillboards transforms them.
    if (s.simulationSpace == ParticleSimulationSpace::World) {
        const Transform& transform = GetTransform();
        particle.position = transform.TransformPoint(position);
        particle.velocity = transform.TransformDirection(direction) * speed;
    } else {
        particle.position = position;
        particle.velocity = direction * speed;
    }
    m_Particles.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
    // Stopped with nothing left in the air: most of a level's emitters wait for a landing or a win.
    if (seconds <= 0 || (!m_Playing && m_Particles.empty())) {
        return;
    }
    const ParticleSettings& s = m_Settings;
    if (!m_Particles.empty() && RenderSystem::Shows()) {
        // Gravity and wind are world forces; local particles feel them in local axes.
        Vector3 acceleration = GRAVITY * s.gravityModifier + s.force;
        if (s.simulationSpace == ParticleSimulationSpace::Local) {
            acceleration = GetTransform().InverseTransformDirection(acceleration);
        }
        for (Particle& particle : m_Particles) {
            // Velocity is updated before position, so the new velocity already acts in this step:
            // from rest, gravity alone over 0.1 s gives -0.981 and moves the particle by -0.0981.
            particle.velocity += acceleration * seconds;
            particle.position += particle.velocity * seconds;
        }
    }
    // Where a particle flies is for the eye alone: a run that shows nothing only ages them, so they die,
    // make room and the emitter draws its random numbers exactly as on screen.
    for (Particle& particle : m_Particles) {
        particle.age += seconds;
    }
    // Runs before emission so that the dead free their slots in the same step. Survivors have age
    // below lifetime, which keeps the curve time t below 1.
    std::erase_if(m_Particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (!m_Playing) {
        return;
    }
    // Bursts due in (from, to], or [from, to] at the start of a cycle. Cycles already past are skipped,
    // not walked, and a full system takes nothing: a huge cycle count must not spin here every frame.
    const auto fireBursts = [&](float from, float to, bool cycleStart) {
        for (const ParticleBurst& burst : s.bursts) {
            if (burst.count <= 0 || !std::isfinite(burst.time)) {
                continue;
            }
            const int cycles = std::max(burst.cycles, 1);
            // Without a positive interval every cycle falls at the burst's time.
            const bool spaced = burst.interval > 0;
            int cycle = 0;
            if (spaced) {
                // Jumps to one cycle before the last one past, leaving room for rounding; the due
                // test rejects any that are too early. For time 1, interval 0.5 and from 2.1, this
                // gives floor(2.2) - 1 = 1. The clamp comes before the cast so that the int cannot
                // overflow.
                const double past = std::floor((static_cast<double>(from) - burst.time) / burst.interval) - 1;
                cycle = std::isfinite(past) ? static_cast<int>(std::clamp(past, 0.0, cycles - 1.0)) : 0;
            }
            for (; cycle < cycles && ParticleCount() < s.maxParticles; ++cycle) {
                const float at =
                    spaced ? burst.time + burst.interval * static_cast<float>(cycle) : burst.time;
                // The open lower end stops a burst that falls exactly on a step's end from firing
                // again in the next step.
                const bool due = (at > from || (cycleStart && at >= from)) && at <= to;
                if (due) {
                    Emit(burst.count);
                } else if (!spaced || at > to) {
                    break;
                }
            }
        }
    };
    const float from = m_Time;
    m_Time += seconds;
    // Capped at the duration: time beyond it belongs to the next cycle, handled after the wrap
    // below.
    fireBursts(from, std::min(m_Time, s.duration), m_CycleStart);
    m_CycleStart = false;
    // A negative or non-finite rate emits nothing; the carry stays below one system's worth so the cast
    // to int is always defined.
    const float rate = std::isfinite(s.rateOverTime) ? std::max(s.rateOverTime, 0.0f) : 0.0f;
    // The carry holds fractions of a particle between frames. At 10 per second and 0.016 s steps
    // each frame adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    m_EmitCarry =
        std::min(m_EmitCarry + rate * seconds, static_cast<float>(std::max(s.maxParticles, 0)) + 1.0f);
    const int count = static_cast<int>(m_EmitCarry);
    m_EmitCarry -= static_cast<float>(count);
    Emit(count);
    if (m_Time >= s.duration) {
        if (s.looping) {
            // Keeps the overshoot so that looping does not drift: a 5 s cycle at 4.9 stepped by
            // 0.3 resumes at 0.2, and bursts from 0 to 0.2 inclusive fire now.
            m_Time = std::fmod(m_Time, std::max(s.duration, 0.001f));
            fireBursts(0, m_Time, true);
        } else {
            // Only emission ends here; later steps still age the particles left until none remain.
            m_Playing = false;
        }
    }
}

// The returned mesh is this system's single buffer, refilled on each call, so a caller with
// several cameras must finish with one result before asking for the next.
const Mesh& ParticleSystem::BuildBillboards(const Vector3& right, const Vector3& up) {
    std::vector<MeshVertex>& vertices = m_Mesh.Vertices();
    std::vector<std::uint32_t>& indices = m_Mesh.Indices();
    vertices.clear();
    indices.clear();
    const bool local = m_Settings.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4 toWorld = local ? GetTransform().LocalToWorldMatrix() : Matrix4(1.0f);
    // Quads have one size, so the three axis scales are reduced to their root mean square: a
    // uniform scale of 2 gives 2.
    const float scale = local ? glm::length(GetTransform().LossyScale()) / std::sqrt(3.0f) : 1.0f;
    const Vector3 normal = glm::normalize(glm::cross(up, right));
    for (const Particle& particle : m_Particles) {
        const float t = particle.age / particle.lifetime;
        const Color color =
            Multiply(particle.startColor, Evaluate(m_Settings.colorOverLifetime, t, Color::White()));
        const float half = 0.5f * particle.startSize * scale * Evaluate(m_Settings.sizeOverLifetime, t, 1.0f);
        const Vector3 center =
            local ? Vector3(toWorld * Vector4(particle.position, 1.0f)) : particle.position;
        const Vector3 r = right * half, u = up * half;
        // Four corners and two triangles per particle. The third particle starts at vertex 8 and
        // uses 8, 9, 10 and 10, 11, 8.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({center - r - u, normal, {0, 0}, color});
        vertices.push_back({center - r + u, normal, {0, 1}, color});
        vertices.push_back({center + r + u, normal, {1, 1}, color});
        vertices.push_back({center + r - u, normal, {1, 0}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    // Without a new version, devices would keep drawing the quads they uploaded before.
    m_Mesh.MarkChanged();
    return m_Mesh;
}

void ParticleSystem::Start() {
    // An explicit Play or Stop before the first frame wins over playOnAwake.
    if (m_Settings.playOnAwake && !m_Controlled) {
        Play(false);
    }
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

// A safety net: OnDisable normally takes it off the list already.
ParticleSystem::~ParticleSystem() {
    RenderWorld::Remove(RenderWorld::ParticleSystems(), this);
}

void ParticleSystem::OnEnable() {
    RenderWorld::Add(RenderWorld::ParticleSystems(), this);
}
void ParticleSystem::OnDisable() {
    RenderWorld::Remove(RenderWorld::ParticleSystems(), this);
}

} // namespace engine
