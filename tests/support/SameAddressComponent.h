#pragma once
// A component that is always built in the same memory, so a test can make a new one exactly where a
// destroyed one lived, as the allocator often does. Only one may exist at a time.
#include <cstddef>
#include <new>

#include "engine/core/Component.h"

namespace engine::test {

class SameAddressComponent : public Component {
public:
    static void* operator new(std::size_t size) {
        if (size > sizeof(s_Slot) || s_InUse) {
            throw std::bad_alloc();
        }
        s_InUse = true;
        return s_Slot;
    }
    static void operator delete(void*) { s_InUse = false; }

    void Ping() { ++calls; }
    void Tick(float) { ++calls; }
    int calls = 0;

private:
    alignas(std::max_align_t) static inline unsigned char s_Slot[4096];
    static inline bool s_InUse = false;
};

} // namespace engine::test
