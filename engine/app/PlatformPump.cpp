/*
 * Dispatches completed web requests during the runtime's input phase.
 */
#include "engine/app/PlatformPump.h"

#include "engine/platform/WebRequest.h"

namespace engine {

void PlatformPump::OnInput() { WebRequest::DispatchCompleted(); }

} // namespace engine
