#pragma once
#include "engine/ui/Shadow.h"

namespace engine {

template <typename C> class ComponentFields;

// A shadow in four directions (the four diagonals at effectDistance), which outlines the glyphs.
class Outline : public Shadow {
public:
    std::string_view TypeName() const override { return "Outline"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<Outline>& fields);
    void ModifyMesh(VertexHelper& vh) override;
};

} // namespace engine
