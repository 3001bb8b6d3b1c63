/*
 * Reports the win when the player's collider arrives during play, then plays the celebration in a
 * separate step driven by an event. The listener lives from Awake to OnDestroy, so the effect does
 * not depend on a trigger contact at that moment.
 */
#include "game/gameplay/FinishTrigger.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BottleControl.h"

namespace upright {

UPRIGHT_COMPONENT(FinishTrigger);

void FinishTrigger::DescribeFields(engine::ComponentFields<FinishTrigger>& fields) {
    fields.Field("confettisAmount", &FinishTrigger::confettisAmount)
        .Field("confettis", &FinishTrigger::confettis);
}

void FinishTrigger::Awake() {
    EventDispatcher::AddEventListener(EventID::EVENT_AFTER_LEVEL_WIN_AD,
                                      Callback<>(this, &FinishTrigger::PlayLevelEffect));
}

void FinishTrigger::OnDestroy() {
    // Must name the same event, object and method as in Awake, or the dispatcher would keep a
    // callback to a destroyed component.
    EventDispatcher::RemoveEventListener(EventID::EVENT_AFTER_LEVEL_WIN_AD,
                                         Callback<>(this, &FinishTrigger::PlayLevelEffect));
}

void FinishTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag("Player")) {
        return;
    }
    // Only a level in play is won here: a bottle that already lost and rolls onto the platform wins nothing.
    if (GameManager::Instance()->m_GameState != GameState::Play) {
        return;
    }
    GameManager::Instance()->Win();
}

void FinishTrigger::PlayLevelEffect() {
    if (confettis) {
        // Without a bottle the confetti still plays, at the place where it already stands.
        if (BottleControl* bottle = BottleControl::Instance()) {
            confettis->GetTransform().SetPosition(bottle->GetTransform().Position() +
                                                  engine::Vector3(1.5f, 0, 0));
        }
        confettis->Play();
        // Adds a burst of confettisAmount particles on top of what Play starts.
        confettis->Emit(confettisAmount);
    }
    // Independent of the confetti: the sound plays even when no particle system is set.
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAtTransform(&GetTransform(), "SoundEffect/level_done", false, 20,
                               engine::AudioRolloffMode::Linear, 0.6f, true);
    }
}

} // namespace upright
