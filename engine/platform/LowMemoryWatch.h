#pragma once

namespace engine {

// Watches the OS for its low-memory warning (SDL's event on phones) while it lives, and calls the handler
// for each one. The handler may run on the OS's thread (Android), so it should only post.
class LowMemoryWatch {
public:
    using Handler = void (*)();

    explicit LowMemoryWatch(Handler handler);
    ~LowMemoryWatch();
    LowMemoryWatch(const LowMemoryWatch&) = delete;
    LowMemoryWatch& operator=(const LowMemoryWatch&) = delete;

private:
    Handler m_Handler;
};

} // namespace engine
