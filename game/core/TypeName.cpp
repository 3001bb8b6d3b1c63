/*
 * Turns a std::type_info into readable text and strips the qualifiers from such text, one function
 * for each step.
 */
#include "game/core/TypeName.h"

#include <cctype>
#include <cstdlib>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace upright::detail {

std::string DemangledName(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that the caller must release, hence std::free as
    // the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && name) {
        return name.get();
    }
#endif
    return type.name();
}

std::string WithoutQualifiers(const std::string& name) {
    // This goes first: its parentheses and space would count as word ends below, leaving
    // "(anonymous namespace)" in the result.
    static const std::string ANONYMOUS = "(anonymous namespace)::";
    std::string source = name;
    for (auto at = source.find(ANONYMOUS); at != std::string::npos; at = source.find(ANONYMOUS)) {
        source.erase(at, ANONYMOUS.size());
    }
    std::string result;
    result.reserve(source.size());
    // Where the current identifier starts in result; cutting back to it turns "std::map<int,
    // a::B>" into "map<int, B>".
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == ':' && i + 1 < source.size() && source[i + 1] == ':') {
            // The identifier before "::" was a qualifier: take it back out.
            result.resize(wordStart);
            ++i;
            continue;
        }
        result.push_back(c);
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            wordStart = result.size();
        }
    }
    return result;
}

} // namespace upright::detail
