/*
 * Reads the steady clock for intervals and the system clock for dates; virtual wall time is
 * derived from advanced seconds.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::UnixMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

VirtualClock::VirtualClock() : m_UnixStart(SystemClock().UnixMilliseconds()) {}

std::int64_t VirtualClock::UnixMilliseconds() const {
    // The cast drops fractions: 1.2345 s adds 1234 ms.
    return m_UnixStart + static_cast<std::int64_t>(m_Seconds * 1000.0);
}

} // namespace engine
