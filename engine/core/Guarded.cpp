#include "engine/core/Guarded.h"

#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"

#if __has_include(<cxxabi.h>)
#include <cstdlib>
#include <cxxabi.h>
#define UPRIGHT_HAS_CXXABI 1
#endif

namespace engine {
namespace {

// The type of the exception being handled, readable where the C++ runtime can tell it.
std::string CurrentExceptionType() {
#ifdef UPRIGHT_HAS_CXXABI
    if (const std::type_info* type = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        std::string name = status == 0 && readable != nullptr ? readable : type->name();
        std::free(readable);
        return name;
    }
#endif
    return "unknown type";
}

std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (const char* text) {
        return std::string("a non-standard exception (const char*): ") + (text != nullptr ? text : "null");
    } catch (const std::string& text) {
        return "a non-standard exception (std::string): " + text;
    } catch (...) {
        return "a non-standard exception (" + CurrentExceptionType() + ")";
    }
}

} // namespace

void LogCurrentException(std::string_view where, LogLevel level) noexcept {
    try {
        std::string text(where);
        text += ": ";
        text += DescribeCurrentException();
        Log::Write(level, text);
    } catch (...) {
        // Out of memory while describing a failure: nothing better is left to do than to go on.
    }
}

} // namespace engine
