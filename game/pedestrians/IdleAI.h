#pragma once
#include <string_view>

#include "game/pedestrians/Avatar.h"

namespace upright {

// A standing character: it never moves; pausing hides it and its bubble, if it has one.
class IdleAI : public Avatar {
public:
    std::string_view TypeName() const override { return "IdleAI"; }

    bool Walkable() const override { return false; }
};

} // namespace upright
