/*
 * Answers landings, crashes and wins with sound, particles, camera shake and a squash of the
 * model. The handlers run from events and set m_squashDepth and m_squashLeft; Update then plays
 * the squash out frame by frame through ApplySquash. Emitters, model, audio and shake are each
 * checked before use, so a bottle lacking one still gives the rest.
 */
#include "game/gameplay/BottleFeel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/gameplay/CameraShake.h"

namespace upright {

UPRIGHT_COMPONENT(BottleFeel);

void BottleFeel::DescribeFields(engine::ComponentFields<BottleFeel>& fields) {
    fields.Field("model", &BottleFeel::model)
        .Field("dust", &BottleFeel::dust)
        .Field("sparkle", &BottleFeel::sparkle)
        .Field("dustAmount", &BottleFeel::dustAmount)
        .Field("dustAmountDouble", &BottleFeel::dustAmountDouble)
        .Field("sparkleAmount", &BottleFeel::sparkleAmount)
        .Field("squash", &BottleFeel::squash)
        .Field("squashDouble", &BottleFeel::squashDouble)
        .Field("squashSeconds", &BottleFeel::squashSeconds)
        .Field("crashShake", &BottleFeel::crashShake)
        .Field("crashShakeSeconds", &BottleFeel::crashShakeSeconds)
        .Field("landSound", &BottleFeel::landSound)
        .Field("doubleSound", &BottleFeel::doubleSound)
        .Field("crashSound", &BottleFeel::crashSound)
        .Field("winSound", &BottleFeel::winSound);
}

void BottleFeel::Awake() {
    // Built with the level: its sounds are read now rather than on the first landing.
    if (AudioManager* audio = AudioManager::Instance()) {
        for (const std::string* sound : {&landSound, &doubleSound, &crashSound, &winSound}) {
            audio->Warm(*sound);
        }
    }
}

void BottleFeel::Start() {
    // The int is the kick count BottleControl::Land sends, read before it resets its counter.
    EventDispatcher::AddEventListener(EventID::EVENT_BOTTLE_LAND, Callback<int>(this, &BottleFeel::OnLand));
    EventDispatcher::AddEventListener(EventID::GAME_OVER, Callback<>(this, &BottleFeel::OnCrash));
    // The win effect waits for this event, not for EVENT_LEVEL_WIN, which BottleControl listens
    // to.
    EventDispatcher::AddEventListener(EventID::EVENT_AFTER_LEVEL_WIN_AD,
                                      Callback<>(this, &BottleFeel::OnWin));
}

void BottleFeel::OnDestroy() {
    EventDispatcher::RemoveEventListener(EventID::EVENT_BOTTLE_LAND,
                                         Callback<int>(this, &BottleFeel::OnLand));
    EventDispatcher::RemoveEventListener(EventID::GAME_OVER, Callback<>(this, &BottleFeel::OnCrash));
    EventDispatcher::RemoveEventListener(EventID::EVENT_AFTER_LEVEL_WIN_AD,
                                         Callback<>(this, &BottleFeel::OnWin));
}

void BottleFeel::OnLand(int kicks) {
    const bool twice = kicks >= 2;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(twice ? doubleSound : landSound);
    }
    if (dust) {
        dust->Emit(twice ? dustAmountDouble : dustAmount);
    }
    if (twice && sparkle) {
        sparkle->Emit(sparkleAmount);
    }
    m_squashDepth = SquashFor(kicks);
    m_squashLeft = squashSeconds;
    // Full depth shows at once; Update only eases it back from here. A landing during an earlier
    // squash restarts it.
    ApplySquash(m_squashDepth);
}

void BottleFeel::OnCrash() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(crashSound);
    }
    if (dust) {
        dust->Emit(dustAmountDouble);
    }
    if (CameraShake* shake = CameraShake::Instance()) {
        shake->Shake(crashShake, crashShakeSeconds);
    }
    // Cancels a squash still playing and puts the model back at rest height, so Update does not go
    // on deforming a crashed bottle.
    m_squashLeft = 0;
    ApplySquash(0);
}

void BottleFeel::OnWin() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Play(winSound);
    }
    if (sparkle) {
        sparkle->Emit(sparkleAmount);
    }
    m_squashDepth = squashDouble;
    m_squashLeft = squashSeconds;
    ApplySquash(m_squashDepth);
}

void BottleFeel::Update() {
    if (m_squashLeft <= 0) {
        return;
    }
    m_squashLeft = std::max(0.0f, m_squashLeft - engine::Time::DeltaTime());
    // Down at once, then back up with a small overshoot, as a rubbery bottle would.
    const float t = 1.0f - m_squashLeft / squashSeconds;
    // The angle runs to 1.5 pi while the second factor fades to 0. The wave is 1 at the start, 0
    // at a third of the time, -1/3 at two thirds and 0 at the end; a depth of 0.16 thus passes
    // through a height of about 1.05 before resting.
    const float wave = std::cos(t * 4.712389f) * (1.0f - t);
    ApplySquash(m_squashDepth * wave);
}

float BottleFeel::SquashNow() const {
    return model ? model->GetTransform().LocalScale().y : 1.0f;
}

// Takes the share of height to remove; a negative amount stretches the model taller and thinner.
// The scale is set outright, so a rest scale of 1 is assumed.
void BottleFeel::ApplySquash(float amount) {
    if (!model) {
        return;
    }
    // The volume stays about the same: shorter and wider.
    const float height = 1.0f - amount;
    // Width squared times height stays 1: an amount of 0.28 gives height 0.72 and width about
    // 1.18. The floor of 0.2 keeps the root valid and the width below 2.24.
    const float width = 1.0f / std::sqrt(std::max(height, 0.2f));
    model->GetTransform().SetLocalScale(engine::Vector3(width, height, width));
}

} // namespace upright
