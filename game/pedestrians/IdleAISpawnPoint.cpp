/*
 * Populates one spot with standing characters, requesting one template per config entry and
 * spreading the requests over frames. SpawnAI is the way in and may be called again and again: the
 * first call at a matching level position starts the routine, later calls pause or resume whoever
 * has arrived. Each request carries its config index, which the load callback uses to place,
 * register and start the character. Only then are its animation and rig requested, each carrying a
 * Ref to the character they belong to.
 */
#include "game/pedestrians/IdleAISpawnPoint.h"

#include <any>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAvatar.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/ResLoadParam.h"
#include "game/data/ResourceItem.h"
#include "game/data/ResourcesManager.h"
#include "game/gameplay/Config.h"
#include "game/pedestrians/AISpawner.h"
#include "game/pedestrians/AvatarManager.h"
#include "game/pedestrians/CharacterDialogue.h"
#include "game/pedestrians/IdleAI.h"

namespace upright {
namespace {

// The payload must be exactly an int: OnCharacterLoaded casts it back with any_cast<int>, which
// yields null for any other type.
std::shared_ptr<ResLoadParam> IndexParam(int index) {
    return std::make_shared<ResLoadParam>(std::any(index));
}

std::shared_ptr<ResLoadParam> CharacterParam(IdleAI& character) {
    return std::make_shared<ResLoadParam>(std::any(engine::Ref<IdleAI>(&character)));
}

// A missing param, a payload of another type and an empty Ref all come back as nullptr, so the
// load callbacks need a single test.
IdleAI* CharacterOf(const std::shared_ptr<ResLoadParam>& param) {
    const auto* ref = param ? std::any_cast<engine::Ref<IdleAI>>(&param->CustomParam()) : nullptr;
    return ref != nullptr ? ref->Get() : nullptr;
}

// Sets the controller and nothing else, as OnRigLoaded sets only the rig; neither relies on the
// other, so the two loads may finish in either order. If the character, its animator or the asset
// is missing, the animator is left untouched.
void OnAnimationLoaded(const std::shared_ptr<ResourceItem>& item,
                       const std::shared_ptr<ResLoadParam>& param) {
    IdleAI* character = CharacterOf(param);
    const auto controller = item ? item->ResourceAs<engine::AnimatorController>() : nullptr;
    engine::Animator* animator = character != nullptr ? character->AvatarAnimator() : nullptr;
    if (animator != nullptr && controller) {
        animator->SetController(controller);
    }
}

void OnRigLoaded(const std::shared_ptr<ResourceItem>& item, const std::shared_ptr<ResLoadParam>& param) {
    IdleAI* character = CharacterOf(param);
    const auto rig = item ? item->ResourceAs<engine::AnimatorAvatar>() : nullptr;
    engine::Animator* animator = character != nullptr ? character->AvatarAnimator() : nullptr;
    if (animator != nullptr && rig) {
        animator->SetAvatar(rig);
    }
}

} // namespace

UPRIGHT_COMPONENT(IdleAISpawnPoint);

void IdleAISpawnPoint::DescribeFields(engine::ComponentFields<IdleAISpawnPoint>& fields) {
    fields.Field("m_config", &IdleAISpawnPoint::m_config).Field("m_levelPos", &IdleAISpawnPoint::m_levelPos);
}

// Until the spot has been current once, this does nothing. After that it never spawns again and
// only switches between resuming and pausing.
void IdleAISpawnPoint::SpawnAI() {
    const bool current = AISpawner::IsCurrent(m_levelPos);
    if (!m_AISpawned) {
        if (current) {
            StartRoutine(SpawnRoutine());
        }
        return;
    }
    // Reaches only the characters loaded so far; one still on its way is checked against the level
    // position when it arrives.
    for (const auto& character : m_avatar) {
        if (character) {
            current ? character->ResumeAI() : character->PauseAI();
        }
    }
}

engine::Routine IdleAISpawnPoint::SpawnRoutine() {
    // Set before the first wait, not after the last request: a SpawnAI call while the routine is
    // between frames would otherwise start a second routine and double the characters.
    m_AISpawned = true;
    for (std::size_t i = 0; i < m_config.size(); ++i) {
        // The first entry is requested without waiting, so three entries go out over three
        // successive frames.
        if (i > 0) {
            co_await engine::NextFrame{};
        }
        SpawnOne(static_cast<int>(i));
    }
}

// An unset entry is skipped without shifting the others, since the index sent along is the
// position in m_config.
void IdleAISpawnPoint::SpawnOne(int index) {
    const IdleAIConfig* config = m_config[static_cast<std::size_t>(index)].Get();
    if (config == nullptr) {
        return;
    }
    ResourcesManager::Instance()->LoadAssetAsync(Config::CHARACTER_PATH + config->m_prefab,
                                                 ResLoadCallback(this, &IdleAISpawnPoint::OnCharacterLoaded),
                                                 IndexParam(index), TaskPriority::Low);
}

void IdleAISpawnPoint::OnCharacterLoaded(const std::shared_ptr<ResourceItem>& item,
                                         const std::shared_ptr<ResLoadParam>& param) {
    const int* index = param ? std::any_cast<int>(&param->CustomParam()) : nullptr;
    // The list is public and the load ends later, so the index is checked against its present size
    // and the entry may turn out null.
    IdleAIConfig* config = index != nullptr && *index < static_cast<int>(m_config.size())
                               ? m_config[static_cast<std::size_t>(*index)].Get()
                               : nullptr;
    const auto character = item ? item->ResourceAs<engine::Template>() : nullptr;
    if (config == nullptr) {
        return;
    }
    if (character == nullptr) {
        engine::Log::Error("IdleAISpawnPoint \"" + GetGameObject().Name() + "\": character template " +
                           Config::CHARACTER_PATH + config->m_prefab + " did not load; nobody stands there");
        return;
    }
    engine::Transform& placement = config->Placement();
    engine::GameObject* object = character->Instantiate(nullptr, placement.Position(), placement.Rotation());
    if (object == nullptr) {
        return;
    }
    IdleAI& idle = object->AddComponent<IdleAI>();
    // Appended as loads finish, and failed ones add nothing, so a position in m_avatar is not a
    // position in m_config.
    m_avatar.emplace_back(&idle);
    idle.OnSpwn();
    AvatarManager::Instance()->RegisterAvatar(idle);
    if (!AISpawner::IsCurrent(m_levelPos)) {
        idle.PauseAI(); // the position changed while it loaded
    }
    // Runs for a character that was just paused too, so a later ResumeAI from SpawnAI finds it
    // already started.
    idle.StartTick();

    ResourcesManager& resources = *ResourcesManager::Instance();
    resources.LoadAssetAsync(Config::CHARACTER_ANI_CTRL_PATH + config->m_animationControl,
                             ResLoadCallback(&OnAnimationLoaded), CharacterParam(idle), TaskPriority::Low);
    resources.LoadAssetAsync(Config::AVATAR_CTRL_PATH + config->m_avatarName, ResLoadCallback(&OnRigLoaded),
                             CharacterParam(idle), TaskPriority::Low);
    if (!config->m_hideDialogue) {
        // Copied so that the callback holds no reference to the config. A zero offset means none
        // was authored: the bubble then keeps its own default of 2.1 above the character.
        const engine::Vector3 offset = config->m_dialogOffset;
        idle.AddDialogue([offset](CharacterDialogue& dialogue) {
            if (offset != engine::Vector3(0.0f)) {
                dialogue.SetOffset(offset);
            }
        });
    }
}

} // namespace upright
