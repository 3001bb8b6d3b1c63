/*
 * Registers the input module and leaves its template fields to the shared DescribeModuleFields,
 * adding none.
 */
#include "engine/ui/StandaloneInputModule.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIFields.h"

namespace engine {

UPRIGHT_COMPONENT(StandaloneInputModule);

void StandaloneInputModule::DescribeFields(ComponentFields<StandaloneInputModule>& fields) {
    DescribeModuleFields(fields);
}

} // namespace engine
