#include "game/core/MemoryObserver.h"

#include <algorithm>

namespace upright {

std::vector<MemoryObserver::Callback>& MemoryObserver::ObserverList() {
    static std::vector<Callback> list;
    return list;
}

namespace {
// A callback whose object died compares equal to one built later at the same address: it goes before
// any comparison.
void DropDestroyed(std::vector<MemoryObserver::Callback>& list) {
    std::erase_if(list,
                  [](const MemoryObserver::Callback& callback) { return callback.IsTargetDestroyed(); });
}
} // namespace

void MemoryObserver::RegisterMemoryObserver(const Callback& callback) {
    auto& list = ObserverList();
    DropDestroyed(list);
    if (std::find(list.begin(), list.end(), callback) == list.end()) {
        list.push_back(callback);
    }
}

void MemoryObserver::RemoveMemoryObserver(const Callback& callback) {
    auto& list = ObserverList();
    DropDestroyed(list);
    const auto it = std::find(list.begin(), list.end(), callback);
    if (it != list.end()) {
        list.erase(it);
    }
}

void MemoryObserver::OnMemoryWarning() {
    auto& list = ObserverList();
    // Over a copy, last first: callbacks may remove themselves or others, and one removed before its turn
    // is not called.
    const std::vector<Callback> walk = list;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        const Callback& callback = *it;
        if (!callback || !callback.HasTarget() || callback.IsTargetDestroyed()) {
            continue;
        }
        if (std::find(list.begin(), list.end(), callback) != list.end()) {
            callback();
        }
    }
}

} // namespace upright
