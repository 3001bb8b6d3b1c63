#pragma once

namespace engine {

// Registers every UI component type and its template fields with the ComponentRegistry, once (later
// calls do nothing). The UI system does it when it starts; code that loads UI templates without one
// calls it first.
void RegisterUIComponents();

} // namespace engine
