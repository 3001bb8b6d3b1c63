#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Camera;
class RectTransform;
class Text;
} // namespace engine

namespace upright {

class Avatar;

// A pedestrian's speech bubble: a random localised line that changes every 30 to 120 seconds and on a
// language change. It hangs at the owner's position + offset; drawn on the dialogue canvas at that point's
// place on screen, so it faces the camera and keeps one size at any depth. It is shown whole or not at all:
// left out while the point is behind the camera, or the bubble would cover a room of the level or the
// bottle's surroundings, reach into the HUD's band or past the screen's edge, or overlap a bubble shown
// before it.
class CharacterDialogue : public engine::Component {
public:
    // Widest a line runs before it wraps, and the bubble's margin around the text, in canvas units.
    static constexpr float MAX_TEXT_WIDTH = 420.0f;
    static constexpr float PADDING_X = 34.0f;
    static constexpr float PADDING_Y = 22.0f;
    // The top of the screen the level's HUD (stamina, level badge, progress bar) takes: no bubble reaches in.
    static constexpr float HUD_BAND = 0.22f;

    std::string_view TypeName() const override { return "CharacterDialogue"; }

    Avatar* Owner() const { return m_Owner.Get(); }
    void SetOwner(Avatar* owner) { m_Owner = engine::Ref<Avatar>(owner); }
    const engine::Vector3& Offset() const { return m_offset; }
    // Stores the offset and places the bubble at once.
    void SetOffset(const engine::Vector3& offset);
    // Seconds until the next line.
    float Duration() const { return m_duration; }
    // The line shown now.
    std::string Line() const;
    // Where the bubble hangs in the world.
    const engine::Vector3& WorldAnchor() const { return m_anchor; }
    // Whether it is drawn this frame (in front of the camera and clear of the rooms).
    bool OnScreen() const { return m_onScreen; }

    // Shows a new random line and sizes the bubble to it.
    void ShowRandomLine();
    // Puts the bubble at the owner's position + offset, and on screen there.
    void Place();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLanguageChange();
    void DrawDuration();
    void FitToText();
    engine::Canvas* DrawingCanvas();
    // Whether the bubble's screen rectangle stays clear of the bubbles shown before it this frame (it then
    // counts as shown).
    bool TakeRoom(const engine::Rect& bubble) const;

    engine::Ref<engine::Text> m_text;
    // Placed every frame: the bubble's own rect and group, and the canvas above it until a component
    // or a parent changes anywhere.
    engine::Ref<engine::RectTransform> m_rect;
    engine::Ref<engine::CanvasGroup> m_group;
    engine::Ref<engine::Canvas> m_canvas;
    std::uint64_t m_canvasFor = ~std::uint64_t{0};
    engine::Ref<Avatar> m_Owner;
    float m_duration = 0;
    engine::Vector3 m_offset{0.0f, 2.1f, 0.0f};
    engine::Vector3 m_anchor{0.0f};
    bool m_onScreen = false;
    bool m_listening = false;
};

} // namespace upright
