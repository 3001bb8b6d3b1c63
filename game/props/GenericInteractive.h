#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace upright {

// Base of the furniture that moves on its own (sliders, the tipping board, the cleaner), so a shelf can
// restart one of them: Init captures what the mover needs and starts it.
class GenericInteractive : public engine::Component {
public:
    enum class Mode { Static = 0, HorizontalMove = 1, VerticalMove = 2, BreakRight = 3 };

    std::string_view TypeName() const override { return "GenericInteractive"; }

    virtual void Init() {}
    void OnEnable() override { OnActivate(); }
    void OnDisable() override { OnDeactivate(); }

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
};

} // namespace upright
