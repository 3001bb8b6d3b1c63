#pragma once
#include "engine/ui/Shadow.h"

namespace engine {

// A shadow in four directions (the four diagonals at effectDistance), which outlines the glyphs.
class Outline : public Shadow {
public:
    std::string_view TypeName() const override { return "Outline"; }
    void ModifyMesh(VertexHelper& vh) override;
};

} // namespace engine
