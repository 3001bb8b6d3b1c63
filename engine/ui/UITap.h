#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class GameObject;

// Taps UI nodes the way a finger does, for tools, replays and keys that stand for a tap: a touch that
// begins and ends at one screen point, fed at the next frame's input phase, so the input module, the
// raycast and every handler see it exactly as a real tap. Register it with Runtime::AddSystem.
class UITap : public IRuntimeSystem {
public:
    // The finger id of the taps; far above the ids real touch screens hand out.
    static constexpr int FINGER_ID = 9001;

    // The first active node named name (scene order, depth first) that a tap can reach, or nullptr.
    static GameObject* FindTappable(std::string_view name);
    // A screen point (pixels, origin bottom-left) inside node's rectangle where the topmost raycast hit
    // is node or one of its children: the centre when it is uncovered, else the first uncovered point of
    // a 7×7 grid over the rectangle. Nothing when the node is inactive, has no rectangle, is covered, or a
    // canvas group above holds it non-interactable.
    static std::optional<Vector2> TapPoint(const GameObject& node);
    // The topmost UI object a press at this screen point reaches, or nullptr.
    static GameObject* TopmostAt(Vector2 screen);

    // Queues a tap at a screen point; queued taps go out in order, every other frame (a tap's release
    // shows on the frame after its press).
    void TapAt(Vector2 screen);
    // Queues a tap on the node at its TapPoint; false (nothing queued) when it cannot be reached.
    bool Tap(const GameObject& node);
    bool Pending() const { return !m_Queue.empty(); }

    void OnInput() override;

private:
    std::vector<Vector2> m_Queue;
    bool m_Releasing = false;
};

} // namespace engine
