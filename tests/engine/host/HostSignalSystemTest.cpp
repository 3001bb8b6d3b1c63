/*
 * Pushes a low-memory event through SDL's real queue and checks that the listener hears it when
 * OnInput runs, not at the push.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/host/HostSignalSystem.h"
#include "engine/host/HostSignals.h"

namespace engine {
namespace {

struct Counter {
    int lowMemory = 0;
    void OnLowMemory() { ++lowMemory; }
};

TEST(HostSignalSystemTest, SdlLowMemoryEventReachesListenersAtTheNextFrame) {
    HostSignals::Reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Counter counter;
    HostSignals::AddLowMemoryListener(HostSignals::Listener(&counter, &Counter::OnLowMemory));
    {
        HostSignalSystem system;
        SDL_Event event{};
        event.type = SDL_APP_LOWMEMORY;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        EXPECT_EQ(counter.lowMemory, 0);
        system.OnInput();
        EXPECT_EQ(counter.lowMemory, 1);
    }
    // Without the system nobody watches SDL's queue.
    SDL_Event event{};
    event.type = SDL_APP_LOWMEMORY;
    SDL_PushEvent(&event);
    HostSignals::DeliverPosted();
    // Still 1 from the first event: had the destroyed system left its watch in place, this second
    // event would have been posted and delivered, giving 2.
    EXPECT_EQ(counter.lowMemory, 1);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    HostSignals::Reset();
}

} // namespace
} // namespace engine
