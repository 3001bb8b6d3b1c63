#include "game/core/MemoryObserver.h"

#include <algorithm>

namespace upright {

std::vector<MemoryObserver::Callback>& MemoryObserver::ObserverList() {
    static std::vector<Callback> list;
    return list;
}

void MemoryObserver::RegisterMemoryObserver(const Callback& callback) {
    auto& list = ObserverList();
    if (std::find(list.begin(), list.end(), callback) == list.end()) {
        list.push_back(callback);
    }
}

void MemoryObserver::RemoveMemoryObserver(const Callback& callback) {
    auto& list = ObserverList();
    const auto it = std::find(list.begin(), list.end(), callback);
    if (it != list.end()) {
        list.erase(it);
    }
}

void MemoryObserver::OnMemoryWarning() {
    auto& list = ObserverList();
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) {
            // Earlier callbacks removed more than themselves.
            i = list.size();
            continue;
        }
        // Copied: the callback may remove itself.
        const Callback callback = list[i];
        // A callback on an object that has since been destroyed cannot be called.
        if (callback && callback.HasTarget() && !callback.IsTargetDestroyed()) {
            callback();
        }
    }
}

} // namespace upright
