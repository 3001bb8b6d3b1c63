#include "engine/core/ComponentCast.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine::detail {

std::uint32_t ConcreteTypeIndex(std::type_index type) {
    // Asked once per component, so a lock costs nothing that matters and keeps the numbering whole.
    static std::mutex lock;
    static std::unordered_map<std::type_index, std::uint32_t> indices;
    const std::lock_guard guard(lock);
    const auto [found, added] = indices.emplace(type, static_cast<std::uint32_t>(indices.size()));
    return found->second;
}

} // namespace engine::detail
