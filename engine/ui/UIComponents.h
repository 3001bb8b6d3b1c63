#pragma once

namespace engine {

// Links every UI component type (each registers next to its class; most template fields are described in
// UIComponents.cpp), so templates can name them even when no code refers to them. The UI system calls it
// when it starts; code that loads UI templates without one calls it first.
void RegisterUIComponents();

} // namespace engine
