/*
 * Runs a pickup that offers a reward when the player touches it. Awake gathers the particle
 * emitters, OnEnable restarts them each time the object is enabled, and the trigger hides the
 * pickup, shows a prompt and pauses the game. The prompt's two callbacks either open the video ad
 * or announce that the reward was cancelled.
 */
#include "game/gameplay/TripleJump.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/data/TextUtility.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Config.h"
#include "game/ui/UIUtility.h"

namespace upright {

UPRIGHT_COMPONENT(TripleJump);

void TripleJump::Awake() {
    for (engine::ParticleSystem* emitter :
         GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        m_particles.emplace_back(emitter);
    }
}

void TripleJump::OnEnable() {
    for (const auto& emitter : m_particles) {
        // The list is filled once in Awake, so an emitter destroyed since then reads null here.
        if (emitter) {
            emitter->Play();
        }
    }
}

void TripleJump::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag("Player")) {
        return;
    }
    // A lost bottle tumbling through the pickup must not pause (and later resume) a level that is over.
    if (GameManager::Instance()->m_GameState != GameState::Play) {
        return;
    }
    // Hidden before the prompt opens, so the same pickup does not make its offer twice.
    GetGameObject().SetActive(false);
    const std::string content =
        TextUtility::GetTextAndFormat(36, static_cast<int>(Config::TRIPLE_JUMP_DURATION), CommonColor::None);
    if (UIUtility* utility = UIUtility::Instance()) {
        utility->ShowPrompt(
            content, [] { GameManager::Instance()->OpenVideoAd(Config::TRIPLE_JUMP_REWARD); },
            [] { EventDispatcher::TriggerEvent(EventID::CANCEL_TRIPLE_JUMP_REWARD); });
    }
    GameManager::Instance()->PauseGame();
}

} // namespace upright
