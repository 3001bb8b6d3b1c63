/*
 * Fills a walking route with characters through two chained asynchronous loads. SpawnAI starts a
 * routine that requests character templates at intervals; each one that arrives becomes a hidden,
 * registered walker, and its animation is then requested with a ticket naming that walker. When
 * the animation arrives, the walker gets its route and start position and begins ticking. The
 * level position can change between these steps, so it is checked again when a character arrives,
 * and later SpawnAI calls pause or resume the walkers held.
 */
#include "game/pedestrians/AIPath.h"

#include <algorithm>
#include <any>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/ResLoadParam.h"
#include "game/data/ResourceItem.h"
#include "game/data/ResourcesManager.h"
#include "game/gameplay/Config.h"
#include "game/pedestrians/AISpawner.h"
#include "game/pedestrians/AvatarManager.h"
#include "game/pedestrians/PatrolAI.h"

namespace upright {
namespace {

// What a walker's animation load carries back: the walker and the animation's name.
struct WalkTicket {
    // A Ref and not a plain pointer, because the walker can be destroyed while its animation
    // loads; Get then yields null and the callback stops.
    engine::Ref<PatrolAI> walker;
    std::string animation;
};

} // namespace

UPRIGHT_COMPONENT(AIPath);

void AIPath::DescribeFields(engine::ComponentFields<AIPath>& fields) {
    fields.Field("m_revert", &AIPath::m_revert)
        .Field("m_randomRadius", &AIPath::m_randomRadius)
        .Field("m_maxAICount", &AIPath::m_maxAICount)
        .Field("m_vaildAni", &AIPath::m_vaildAni)
        .Field("m_levelPos", &AIPath::m_levelPos)
        .Field("m_paths", &AIPath::m_paths);
}

void AIPath::Awake() {
    if (m_revert) {
        std::reverse(m_paths.begin(), m_paths.end());
    }
}

void AIPath::SpawnAI() {
    const bool current = AISpawner::IsCurrent(m_levelPos);
    if (!m_AISpawned) {
        if (!current) {
            return;
        }
        if (m_paths.size() < 2) {
            engine::Log::Error("AIPath \"" + GetGameObject().Name() +
                               "\": a route needs two points, it has " + std::to_string(m_paths.size()));
            return;
        }
        // Filled here so that the random pick in OnCharacterLoaded has names to index when the
        // route lists none of its own.
        if (m_vaildAni.empty()) {
            m_vaildAni.assign(Config::WalkAniCtl.begin(), Config::WalkAniCtl.end());
        }
        StartRoutine(SpawnRoutine());
        return;
    }
    for (const auto& walker : m_avatar) {
        if (walker) {
            current ? walker->ResumeAI() : walker->PauseAI();
        }
    }
}

engine::Routine AIPath::SpawnRoutine() {
    // Set before the first wait, so that a SpawnAI call made between two walkers pauses or resumes
    // those present and does not start a second routine.
    m_AISpawned = true;
    for (int i = 0; i < m_maxAICount; ++i) {
        if (i > 0) {
            co_await engine::WaitSeconds{Config::GENERATE_AI_DURATION};
        }
        SpawnOne();
    }
}

void AIPath::SpawnOne() {
    const auto& names = Config::AllAvatar;
    const std::string name(
        names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))]);
    ResourcesManager::Instance()->LoadAssetAsync(Config::CHARACTER_PATH + name,
                                                 ResLoadCallback(this, &AIPath::OnCharacterLoaded), nullptr,
                                                 TaskPriority::Low);
}

void AIPath::OnCharacterLoaded(const std::shared_ptr<ResourceItem>& item,
                               const std::shared_ptr<ResLoadParam>&) {
    const auto character = item ? item->ResourceAs<engine::Template>() : nullptr;
    engine::GameObject* object = character ? character->Instantiate() : nullptr;
    if (object == nullptr) {
        engine::Log::Error("AIPath \"" + GetGameObject().Name() + "\": character template " +
                           (item ? item->Path() : std::string("(none)")) + " did not load; one walker fewer");
        return;
    }
    PatrolAI& walker = object->AddComponent<PatrolAI>();
    // Hidden until its animation arrives and it stands on the route.
    object->SetActive(false);
    walker.OnSpwn();
    AvatarManager::Instance()->RegisterAvatar(walker);
    if (!AISpawner::IsCurrent(m_levelPos)) {
        walker.PauseAI(); // the position changed while it loaded
    }
    m_avatar.emplace_back(&walker);
    const std::string& animation =
        m_vaildAni[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_vaildAni.size())))];
    ResourcesManager::Instance()->LoadAssetAsync(
        PatrolAI::CHARACTER_ANI_CTRL_PATH + animation, ResLoadCallback(this, &AIPath::OnAnimationLoaded),
        std::make_shared<ResLoadParam>(std::any(WalkTicket{engine::Ref<PatrolAI>(&walker), animation})),
        TaskPriority::Low);
    walker.AddDialogue();
}

void AIPath::OnAnimationLoaded(const std::shared_ptr<ResourceItem>& item,
                               const std::shared_ptr<ResLoadParam>& param) {
    // The pointer form of any_cast gives null when the parameter holds another type, where the
    // reference form would throw.
    const WalkTicket* ticket = param ? std::any_cast<WalkTicket>(&param->CustomParam()) : nullptr;
    PatrolAI* walker = ticket != nullptr ? ticket->walker.Get() : nullptr;
    if (walker == nullptr) {
        return;
    }
    walker->ApplyWalkAnimation(ticket->animation, item);
    walker->SetPath(m_paths);
    // With a radius of 5 and a first point of (10, 0, 20), x falls between 10 and 15 and z between
    // 20 and 25, so the walkers of one route do not all start on one spot. The height is left
    // alone.
    const engine::Vector3 spread(engine::Random::Range(0.0f, m_randomRadius), 0.0f,
                                 engine::Random::Range(0.0f, m_randomRadius));
    walker->SetAvatarPosition(m_paths.front() + spread);
    // Comes last because starting can show the walker, which by then needs its animation, route
    // and position.
    walker->StartTick();
}

} // namespace upright
