/*
 * Runs one speech bubble: picks random lines on a timer, sizes the bubble to the text and keeps it
 * at its owner's place on screen. Awake finds the parts and sets the first line, Start places the
 * bubble and begins listening for language changes, and Update counts down and places it again.
 * Place projects the anchor, tests the bubble against the screen, the rooms and the bubbles
 * already shown, and sets the group's opacity. The last test uses a list shared between bubbles
 * and restarted each frame, so the order of placing decides which of two overlapping bubbles
 * shows.
 */
#include "game/pedestrians/CharacterDialogue.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/GameUtility.h"
#include "game/pedestrians/Avatar.h"
#include "game/pedestrians/RoomsOnScreen.h"

namespace upright {

UPRIGHT_COMPONENT(CharacterDialogue);

void CharacterDialogue::Awake() {
    m_rect = engine::Ref<engine::RectTransform>(GetGameObject().GetComponent<engine::RectTransform>());
    m_group = engine::Ref<engine::CanvasGroup>(GetGameObject().GetComponent<engine::CanvasGroup>());
    if (engine::GameObject* child = GetGameObject().FindChild("Text")) {
        m_text = engine::Ref<engine::Text>(child->GetComponent<engine::Text>());
    }
    DrawDuration();
    ShowRandomLine();
}

void CharacterDialogue::Start() {
    Place();
    EventDispatcher::AddEventListener(EventID::EVENT_LANGUAGE_CHANGE,
                                      Callback<>(this, &CharacterDialogue::OnLanguageChange));
    m_listening = true;
}

void CharacterDialogue::OnDestroy() {
    // A bubble destroyed before its Start has run added no listener, so there is none to remove.
    if (m_listening) {
        EventDispatcher::RemoveEventListener(EventID::EVENT_LANGUAGE_CHANGE,
                                             Callback<>(this, &CharacterDialogue::OnLanguageChange));
    }
}

void CharacterDialogue::Update() {
    m_duration -= engine::Time::DeltaTime();
    if (m_duration <= 0) {
        DrawDuration();
        ShowRandomLine();
    }
    // Every frame: a walker's bubble follows it, and every bubble follows the camera on screen.
    Place();
}

void CharacterDialogue::DrawDuration() {
    m_duration = engine::Random::Range(Config::AVATAR_DIAGUAGE_CHANGE_DURQATION_MIN,
                                       Config::AVATAR_DIAGUAGE_CHANGE_DURQATION_MAX);
}

void CharacterDialogue::OnLanguageChange() {
    // The countdown is not drawn anew, so the line in the new language stays just for what is left
    // of the current one's time.
    ShowRandomLine();
}

std::string CharacterDialogue::Line() const {
    return m_text ? m_text->GetText() : std::string();
}

void CharacterDialogue::ShowRandomLine() {
    if (!m_text) {
        return;
    }
    m_text->SetText(GameUtility::GetCharacterRandomText());
    FitToText();
}

void CharacterDialogue::FitToText() {
    auto* textRect = m_text->GetGameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* bubbleRect = m_rect.Get();
    if (textRect == nullptr || bubbleRect == nullptr) {
        return;
    }
    // Lay the line out unbounded first, then wrap it at the widest a bubble may be.
    textRect->SetSizeDelta({MAX_TEXT_WIDTH, textRect->SizeDelta().y});
    const float width = std::min(m_text->PreferredWidth(), MAX_TEXT_WIDTH);
    textRect->SetSizeDelta({width, textRect->SizeDelta().y});
    const float height = m_text->PreferredHeight();
    textRect->SetSizeDelta({width, height});
    bubbleRect->SetSizeDelta({width + 2 * PADDING_X, height + 2 * PADDING_Y});
}

void CharacterDialogue::SetOffset(const engine::Vector3& offset) {
    m_offset = offset;
    Place();
}

engine::Canvas* CharacterDialogue::DrawingCanvas() {
    // Place asks for the canvas every frame, so the search up the parents is repeated only when
    // the engine's change counter has moved or the held canvas is gone.
    if (m_canvasFor != engine::Component::ListenerChanges() || !m_canvas) {
        m_canvas = engine::Ref<engine::Canvas>(GetGameObject().GetComponentInParent<engine::Canvas>());
        m_canvasFor = engine::Component::ListenerChanges();
    }
    return m_canvas.Get();
}

void CharacterDialogue::Place() {
    // Once the owner is gone the anchor keeps its last value, and the bubble stays at that point
    // in the world.
    if (Avatar* owner = m_Owner.Get()) {
        m_anchor = owner->GetTransform().Position() + m_offset;
    }
    engine::RectTransform* rect = m_rect.Get();
    engine::Camera* camera = engine::Camera::Main();
    engine::Canvas* canvas = rect != nullptr ? DrawingCanvas() : nullptr;
    m_onScreen = false;
    if (rect != nullptr && camera != nullptr && canvas != nullptr) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(m_anchor);
        // Converts between screen pixels and canvas units, with a floor against dividing by zero.
        // At scale 2 a point at x 400 is anchored at 200, and a bubble 100 units wide covers 200
        // pixels, from 300 to 500.
        const float scale = std::max(canvas->ScaleFactor(), 1e-3f);
        // A point behind the camera would still project to screen coordinates, mirrored, so only
        // points beyond the near plane are placed.
        if (screen.z > camera->NearClipPlane()) {
            rect->SetAnchoredPosition(engine::Vector2(screen) / scale);
            const engine::Vector2 size = rect->SizeDelta() * scale;
            const engine::Rect bubble(screen.x - size.x * 0.5f, screen.y, size.x, size.y);
            const engine::Rect pixels = camera->PixelRect();
            // Whole or not at all: a bubble cut by the screen's edge reads as a fault.
            const bool inView = bubble.x >= pixels.x && bubble.XMax() <= pixels.XMax() &&
                                bubble.YMax() <= pixels.YMax() - pixels.height * HUD_BAND;
            // The rooms are projected only for a bubble that could show.
            m_onScreen = inView && !RoomsOnScreen::Of(*camera).Covers(bubble) && TakeRoom(bubble);
        }
    }
    // Hidden by opacity and not by deactivation: an inactive object gets no updates, so the bubble
    // could not place itself back into view.
    const float alpha = m_onScreen ? 1.0f : 0.0f;
    if (engine::CanvasGroup* group = m_group.Get(); group != nullptr && group->Alpha() != alpha) {
        group->SetAlpha(alpha);
    }
}

bool CharacterDialogue::TakeRoom(const engine::Rect& bubble) const {
    // The bubbles shown so far this frame: one that would cover another waits until they part. A bubble
    // placed twice in a frame (it started, or its offset changed) keeps one entry.
    struct Shown {
        const CharacterDialogue* bubble;
        engine::Rect rect;
    };
    static std::int64_t frame = -1;
    static std::vector<Shown> shown;
    if (frame != engine::Time::FrameCount()) {
        frame = engine::Time::FrameCount();
        shown.clear();
    }
    // The bubble's own entry goes before the overlap test, or its earlier rectangle would block
    // it. A bubble then refused leaves no entry, so it holds no space against those placed after
    // it.
    std::erase_if(shown, [this](const Shown& other) { return other.bubble == this; });
    if (std::any_of(shown.begin(), shown.end(),
                    [&](const Shown& other) { return other.rect.Overlaps(bubble); })) {
        return false;
    }
    shown.push_back({this, bubble});
    return true;
}

} // namespace upright
