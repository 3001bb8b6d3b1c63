#pragma once
#include <cstdint>
#include <exception>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// The runtime's record of one started routine and what it waits for.
struct RoutineState {
    Ref<Component> host;
    const Component* hostAddress = nullptr;
    Routine::Handle root;
    Routine::Handle current;
    RoutineWait wait;
    bool running = false;
    bool stopped = false;
    bool done = false;
    std::exception_ptr error;
};

} // namespace engine
