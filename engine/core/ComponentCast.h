#pragma once
#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {
// A small dense number for each concrete component class, given out the first time one is seen.
std::uint32_t ConcreteTypeIndex(std::type_index type);

// Whether each concrete class (by its index) is a T: 0 not asked yet, 1 yes, -1 no. Main thread only, as
// every component lookup is.
template <typename T> struct TypeAnswers { static inline std::vector<std::int8_t> s_Answers; };
} // namespace detail

// The component as a T (a base class, the class itself or an interface it implements), or nullptr. The
// answer for each pair of concrete class and T is worked out once with a dynamic_cast and then read from
// a table, so a lookup on a hot path costs an index and a compare.
// (C is always Component; naming it lets this header be read before Component is complete.)
template <typename T, typename C = Component> T* ComponentCast(C* component) {
    using Plain = std::remove_cv_t<T>;
    if (component == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<Plain, C>) {
        return component;
    } else {
        const std::uint32_t type = component->ConcreteTypeIndex();
        std::vector<std::int8_t>& answers = detail::TypeAnswers<Plain>::s_Answers;
        if (type >= answers.size()) {
            answers.resize(type + 1, 0);
        }
        std::int8_t& answer = answers[type];
        if (answer == 0) {
            answer = dynamic_cast<Plain*>(component) != nullptr ? 1 : -1;
        }
        if (answer < 0) {
            return nullptr;
        }
        if constexpr (requires { static_cast<Plain*>(component); }) {
            return static_cast<Plain*>(component);
        } else {
            // An interface beside Component: the table said yes, so this cross-cast runs only on a hit.
            return dynamic_cast<Plain*>(component);
        }
    }
}

} // namespace engine
