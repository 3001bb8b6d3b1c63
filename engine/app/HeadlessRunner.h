#pragma once
#include <cstdint>
#include <memory>

#include "engine/app/EngineServices.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace engine {

// Runs the runtime without a window on a virtual clock, one frame per 1/target-frame-rate of virtual time,
// with every engine system on its null device (draw and play calls are counted, nothing is shown or heard).
class HeadlessRunner {
public:
    // The virtual wall clock starts at unixMilliseconds (now, when negative).
    explicit HeadlessRunner(std::int64_t unixMilliseconds = -1);
    ~HeadlessRunner();

    Runtime& GetRuntime() { return *m_Runtime; }
    VirtualClock& GetClock() { return *m_Clock; }
    EngineServices& Services() { return *m_Services; }

    // Runs frames until either limit is reached (a negative limit is no limit) or a quit is requested.
    // Returns the number of frames run.
    std::int64_t Run(std::int64_t frames, double seconds);

private:
    VirtualClock* m_Clock;
    std::unique_ptr<Runtime> m_Runtime;
    std::unique_ptr<EngineServices> m_Services;
};

} // namespace engine
