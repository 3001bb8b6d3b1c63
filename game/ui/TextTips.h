#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/TipsData.h"

namespace upright {

class TextExt;

// One pooled tip view: an instance of the tip template "Prefab/GUI/Widget/Tips" and the text of its
// child "text".
class TextTips {
public:
    // Builds the view from the tip template at the scene root.
    TextTips();

    // Into the top layer at local position zero, fully opaque, shown.
    void Reset();
    // Text cleared, inline images emptied, hidden.
    void OnRelease();

    engine::Ref<engine::Transform> trans;
    engine::Ref<TextExt> textCop;
    TipsData data;
};

} // namespace upright
