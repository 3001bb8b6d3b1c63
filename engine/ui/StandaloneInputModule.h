#pragma once
#include "engine/ui/PointerInputModule.h"

namespace engine {

template <typename C> class ComponentFields;

// The toolkit's ready-to-use input module: the standard pointer and navigation behaviour, no additions.
class StandaloneInputModule : public PointerInputModule {
public:
    std::string_view TypeName() const override { return "StandaloneInputModule"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<StandaloneInputModule>& fields);
};

} // namespace engine
