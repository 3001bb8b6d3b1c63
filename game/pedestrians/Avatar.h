#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class MeshRenderer;
} // namespace engine

namespace upright {

class CharacterDialogue;

// Base of every pedestrian: registers with AvatarManager, which ticks it each frame while it is not paused.
// A character is shown only while its level position is the current one and it has been started; pausing
// hides it and its speech bubble.
class Avatar : public engine::Component {
public:
    std::string_view TypeName() const override { return "Avatar"; }

    float speed = 1.2f;
    // Carried for authored characters; nothing reads it.
    float rotateSpeed = 1.0f;

    // Starts ticking (and shows the character unless its position is hidden).
    virtual void StartTick();
    virtual void Tick(float deltaTime);
    virtual void OnSpwn() {}
    // Hides the character and its bubble and stops ticking.
    virtual void PauseAI();
    // Shows them again and ticks on, once started.
    virtual void ResumeAI();
    // Loads the speech bubble; action gets it once it exists (not when the bubble template fails).
    void AddDialogue(std::function<void(CharacterDialogue&)> action = {});
    // Whether the character walks, so its bubble follows it.
    virtual bool Walkable() const { return true; }

    bool IsPaused() const { return m_pause; }
    bool IsStarted() const { return m_started; }
    // The first animation component among the character's children (its model), cached.
    engine::Animator* AvatarAnimator();
    CharacterDialogue* Dialogue() const;
    // Draws the character's model or leaves it out (seen by no camera).
    void SetDrawn(bool drawn);
    bool IsDrawn() const { return m_drawn; }
    void SetDialogue(CharacterDialogue* dialogue);

    void Awake() override;

protected:
    // Shows or hides the character and its bubble.
    void SetShown(bool shown);

    engine::Ref<CharacterDialogue> m_CharacterDialogue;
    engine::Ref<engine::Animator> m_animator;
    std::vector<engine::Ref<engine::MeshRenderer>> m_renderers;
    bool m_drawn = true;
    bool m_pause = true;
    // Started: placed and ready to be seen; hidden: its level position is not the current one.
    bool m_started = false;
    bool m_hidden = false;
};

} // namespace upright
