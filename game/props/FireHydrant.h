#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace upright {

// Marks a fire hydrant in a template; it has no behaviour of its own.
class FireHydrant : public engine::Component {
public:
    FireHydrant() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "FireHydrant"; }
};

} // namespace upright
