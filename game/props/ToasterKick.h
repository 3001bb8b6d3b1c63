#pragma once
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace upright {

// Names the bottle a toaster template was made for; the toaster itself is RoomToaster.
class ToasterKick : public engine::Component {
public:
    ToasterKick() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "ToasterKick"; }
    static void DescribeFields(engine::ComponentFields<ToasterKick>& fields);

private:
    engine::Ref<engine::GameObject> bottle;
};

} // namespace upright
