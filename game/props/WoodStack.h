#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace upright {

// A pile of logs that collapses (every body under the stack's parent turns dynamic) when the bottle
// touches it. One flag is shared by every stack: while one is touched no other collapses, and any body
// leaving any stack re-arms them all, as does a touched stack going inactive (its touches end unheard).
class WoodStack : public engine::Component {
public:
    WoodStack() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "WoodStack"; }

    static bool Triggered() { return m_trigger; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    void Trigger();

    static inline bool m_trigger = false;
    // Bodies touching this stack: enters less exits.
    int m_Touching = 0;
};

} // namespace upright
