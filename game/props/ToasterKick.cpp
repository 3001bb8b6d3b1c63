/*
 * Binds the template name "bottle" to the component's object reference, which nothing here reads
 * back.
 */
#include "game/props/ToasterKick.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace upright {

UPRIGHT_COMPONENT(ToasterKick);

void ToasterKick::DescribeFields(engine::ComponentFields<ToasterKick>& fields) {
    fields.Field("bottle", &ToasterKick::bottle);
}

} // namespace upright
