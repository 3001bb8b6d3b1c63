#pragma once

namespace engine {

class VertexHelper;

// Implemented by components that rewrite the mesh of the graphic on their object before it is drawn
// (text gradients, outlines, shadows, letter spacing). Called in component order after the graphic
// built its mesh. Texts give six stream vertices (four indexed) per character, in text order.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

} // namespace engine
