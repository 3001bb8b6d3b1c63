#pragma once
#include <cstddef>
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

// For each concrete class (by its index), where its T lies from its Component, in bytes, or one of the two
// marks below. The offset is fixed by the concrete class's layout, so one dynamic_cast per pair answers
// every later lookup, cross-casts to interfaces included. Main thread only, as every component lookup is.
inline constexpr std::ptrdiff_t NOT_ASKED = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t NOT_A = PTRDIFF_MIN + 1;
template <typename T> struct TypeAnswers { static inline std::vector<std::ptrdiff_t> s_Answers; };
} // namespace detail

// The component as a T (a base class, the class itself or an interface it implements), or nullptr. The
// answer for each pair of concrete class and T is worked out once with a dynamic_cast and then read from
// a table, so a lookup on a hot path costs an index, a compare and an add.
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
        std::vector<std::ptrdiff_t>& answers = detail::TypeAnswers<Plain>::s_Answers;
        if (type >= answers.size()) {
            answers.resize(type + 1, detail::NOT_ASKED);
        }
        std::ptrdiff_t& answer = answers[type];
        if (answer == detail::NOT_ASKED) {
            Plain* cast = dynamic_cast<Plain*>(component);
            answer = cast == nullptr ? detail::NOT_A
                                     : reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
        }
        if (answer == detail::NOT_A) {
            return nullptr;
        }
        return reinterpret_cast<Plain*>(reinterpret_cast<char*>(component) + answer);
    }
}

} // namespace engine
