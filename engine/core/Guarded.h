#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// The engine's one guard around code it calls but does not own (component hooks, UI handlers, tween and
// timer callbacks, event listeners): whatever the call throws, standard or not, is logged at exception
// level as "<where>: <what was thrown>" and the caller goes on, as an engine does with script errors.
//
//     Guarded("Tween onComplete", callback);
//     Guarded([&] { return std::string(component.TypeName()) + ".Update"; }, [&] { component.Update(); });
//
// `where` is a text, or a function returning one that is called only when the call throws (so a busy
// loop builds no text). Returns true when the call returned normally. A caller whose failure has a fixed
// error text of its own gives the level to log it at: Guarded(LogLevel::Error, "nortify load asset error",
// f).
template <typename Where, typename Call> bool Guarded(const Where& where, Call&& call) noexcept;
template <typename Where, typename Call>
bool Guarded(LogLevel level, const Where& where, Call&& call) noexcept;

// Logs the exception being handled (call inside a catch block) as "<where>: <what was thrown>". A value
// that is no std::exception is named by its type, and by its text when it is one.
void LogCurrentException(std::string_view where, LogLevel level = LogLevel::Exception) noexcept;

template <typename Where, typename Call> bool Guarded(const Where& where, Call&& call) noexcept {
    return Guarded(LogLevel::Exception, where, std::forward<Call>(call));
}

template <typename Where, typename Call>
bool Guarded(LogLevel level, const Where& where, Call&& call) noexcept {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<const Where&>) {
            std::string text;
            try {
                text = where();
            } catch (...) {
                text = "a guarded call";
            }
            LogCurrentException(text, level);
        } else {
            LogCurrentException(where, level);
        }
        return false;
    }
}

} // namespace engine
