#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace upright {

// Keeps its rectangle in the shape of the animation it shows: the width decides, unless only the height
// changed.
class GifImageAspectController : public engine::Component {
public:
    std::string_view TypeName() const override { return "GifImageAspectController"; }
    static void DescribeFields(engine::ComponentFields<GifImageAspectController>& fields);

    // With a size above zero: takes it as the animation's and refits at once. With (-1, -1): refits only
    // when the rectangle changed since the last fit.
    void FixAspectRatio(int originalWidth = -1, int originalHeight = -1);

    void Update() override;

private:
    engine::RectTransform* rectTransform();

    int m_originalWidth = 0;
    int m_originalHeight = 0;
    bool m_fixOnUpdate = false;
    engine::Vector2 m_lastSize{0, 0};
    engine::Vector2 m_newSize{0, 0};
};

} // namespace upright
