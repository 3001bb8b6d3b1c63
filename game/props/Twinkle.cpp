/*
 * Makes a sprite blink by looping a tween on its alpha. The first collision starts the tween
 * through Trigger; after that OnDisable and OnEnable only pause and resume it.
 */
#include "game/props/Twinkle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace upright {

UPRIGHT_COMPONENT(Twinkle);

void Twinkle::DescribeFields(engine::ComponentFields<Twinkle>& fields) {
    fields.Field("m_spriteRenderer", &Twinkle::m_spriteRenderer);
}

void Twinkle::Awake() {
    // A renderer set in the template wins; the one on this object is only the fallback.
    if (!m_spriteRenderer) {
        m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
    }
}

void Twinkle::OnEnable() {
    tweener.Play();
}

void Twinkle::OnDisable() {
    tweener.Pause();
}

void Twinkle::OnCollisionEnter(const engine::Collision&) {
    if (!m_isTrigger) {
        Trigger();
    }
}

void Twinkle::Trigger() {
    // Set before the null check, so without a renderer the first touch still counts and later ones
    // do nothing.
    m_isTrigger = true;
    engine::SpriteRenderer* sprite = m_spriteRenderer.Get();
    if (sprite == nullptr) {
        return;
    }
    sprite->GetGameObject().SetActive(true);
    // One leg fades from the current alpha to 0 in 0.3 s and Yoyo runs it back, so a full blink
    // takes 0.6 s; -1 repeats it without end.
    tweener = engine::Tween::To([sprite] { return sprite->GetColor().a; },
                                [sprite](float alpha) {
                                    engine::Color color = sprite->GetColor();
                                    color.a = alpha;
                                    sprite->SetColor(color);
                                },
                                0.0f, 0.3f)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetTarget(sprite);
}

} // namespace upright
