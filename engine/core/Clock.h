#pragma once
#include <cstdint>

namespace engine {

// Where the runtime reads time from. Real runs use SystemClock; tests and headless runs a VirtualClock.
class IClock {
public:
    virtual ~IClock() = default;
    // Monotonic seconds since an arbitrary start.
    virtual double Seconds() const = 0;
    // Wall-clock time: milliseconds since the Unix epoch.
    virtual std::int64_t UnixMilliseconds() const = 0;
};

class SystemClock : public IClock {
public:
    double Seconds() const override;
    std::int64_t UnixMilliseconds() const override;
};

// A clock that moves only when told to. Its wall clock starts at the given time (default: now).
class VirtualClock : public IClock {
public:
    VirtualClock();
    explicit VirtualClock(std::int64_t unixMilliseconds) : m_UnixStart(unixMilliseconds) {}
    double Seconds() const override { return m_Seconds; }
    std::int64_t UnixMilliseconds() const override;
    void Advance(double seconds) { m_Seconds += seconds; }
    // Moves the wall clock alone, as when a device sleeps or the user changes its time.
    void ShiftWallClock(std::int64_t milliseconds) { m_UnixStart += milliseconds; }

private:
    double m_Seconds = 0;
    std::int64_t m_UnixStart;
};

} // namespace engine
