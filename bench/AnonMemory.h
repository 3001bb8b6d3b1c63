#pragma once
// The process's anonymous (not file-backed) resident memory, for the frame benches' memory figures.
#include <algorithm>
#include <fstream>
#include <string>

namespace bench {

// Anonymous resident memory now in megabytes (Linux's /proc/self/smaps_rollup), 0 where it cannot be read.
inline double AnonymousMegabytes() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    double kilobytes = 0;
    while (rollup >> key) {
        if (key == "Anonymous:") {
            rollup >> kilobytes;
            return kilobytes / 1024.0;
        }
        rollup.ignore(4096, '\n');
    }
    return 0;
}

// The highest reading seen, taken when Due() says, every `every` calls (reading the file costs tens of µs).
struct AnonymousPeak {
    int every = 30;
    int calls = 0;
    double peak = 0;
    bool Due() { return calls++ % every == 0; }
    void Take() { peak = std::max(peak, AnonymousMegabytes()); }
};

} // namespace bench
