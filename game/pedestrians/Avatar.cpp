/*
 * Keeps a pedestrian's visibility, ticking and speech bubble in step. Two flags decide together:
 * m_started says the character is placed, m_hidden that its level position is away, and it is
 * unpaused and shown once it is started and not hidden. StartTick and ResumeAI each settle one
 * flag, so they may come in either order. SetDrawn is separate from this: it turns renderers off
 * while the object stays active and goes on ticking. The bubble loads asynchronously and takes on
 * its owner's visibility when it arrives.
 */
#include "game/pedestrians/Avatar.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/ResLoadParam.h"
#include "game/data/ResourceItem.h"
#include "game/data/ResourcesManager.h"
#include "game/gameplay/Config.h"
#include "game/pedestrians/AISpawner.h"
#include "game/pedestrians/AvatarManager.h"
#include "game/pedestrians/CharacterDialogue.h"

namespace upright {

void Avatar::Awake() {
    if (AvatarManager* manager = AvatarManager::Instance()) {
        manager->RegisterAvatar(*this);
    }
}

void Avatar::StartTick() {
    m_started = true;
    if (!m_hidden) {
        m_pause = false;
        SetShown(true);
        if (AvatarManager* manager = AvatarManager::Instance()) {
            manager->UpdateAnimation(*this);
        }
    }
}

void Avatar::Tick(float) {}

void Avatar::PauseAI() {
    m_hidden = true;
    m_pause = true;
    SetShown(false);
}

void Avatar::ResumeAI() {
    m_hidden = false;
    if (m_started) {
        m_pause = false;
        SetShown(true);
    }
}

void Avatar::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
    // The bubble is built under the spawner's dialogue parent, not under the character, so
    // deactivating the character alone would leave it on screen.
    if (CharacterDialogue* dialogue = m_CharacterDialogue.Get()) {
        dialogue->GetGameObject().SetActive(shown);
    }
}

engine::Animator* Avatar::AvatarAnimator() {
    if (!m_animator) {
        m_animator =
            engine::Ref<engine::Animator>(GetGameObject().GetComponentInChildren<engine::Animator>(true));
    }
    return m_animator.Get();
}

void Avatar::SetDrawn(bool drawn) {
    if (drawn == m_drawn) {
        return;
    }
    // Gathered on the first change of state and kept, so a renderer added to the model later is
    // not switched; one destroyed since is passed over by the check below.
    if (m_renderers.empty()) {
        for (engine::MeshRenderer* renderer :
             GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            m_renderers.emplace_back(renderer);
        }
    }
    m_drawn = drawn;
    for (const auto& renderer : m_renderers) {
        if (renderer) {
            renderer->SetEnabled(drawn);
        }
    }
}

CharacterDialogue* Avatar::Dialogue() const {
    return m_CharacterDialogue.Get();
}

void Avatar::SetDialogue(CharacterDialogue* dialogue) {
    m_CharacterDialogue = engine::Ref<CharacterDialogue>(dialogue);
}

void Avatar::AddDialogue(std::function<void(CharacterDialogue&)> action) {
    // The load may outlast the character, so the callback holds a Ref in place of this and stops
    // when it has gone empty.
    const engine::Ref<Avatar> self(this);
    const auto loaded = [self, action = std::move(action)](const std::shared_ptr<ResourceItem>& item,
                                                           const std::shared_ptr<ResLoadParam>&) {
        Avatar* owner = self.Get();
        const auto bubble = item ? item->ResourceAs<engine::Template>() : nullptr;
        AISpawner* spawner = AISpawner::Instance();
        if (owner == nullptr || bubble == nullptr) {
            return; // the character is gone, or the queue logged the failed load
        }
        engine::Transform* parent = spawner != nullptr ? spawner->CharactersDialogue() : nullptr;
        engine::GameObject* object = bubble->Instantiate(parent);
        if (object == nullptr) {
            engine::Log::Error(std::string("Avatar: speech bubble ") + Config::PROP_PATH +
                               "CharacterDialogue" + " could not be built");
            return;
        }
        CharacterDialogue& dialogue = object->AddComponent<CharacterDialogue>();
        dialogue.SetOwner(owner);
        owner->SetDialogue(&dialogue);
        // A bubble of a hidden character stays hidden with it.
        object->SetActive(owner->GetGameObject().ActiveSelf());
        // Runs last, when the owner is set, so an offset given to the bubble here is already
        // applied at the character's position.
        if (action) {
            action(dialogue);
        }
    };
    ResourcesManager::Instance()->LoadAssetAsync(std::string(Config::PROP_PATH) + "CharacterDialogue",
                                                 ResLoadCallback::FromCallable(loaded), nullptr,
                                                 TaskPriority::Low);
}

} // namespace upright
