#pragma once
#include <stdexcept>
#include <string>

namespace upright {

// A listener offered under an event name that is bound to another handler signature.
class EventSignatureError : public std::logic_error {
public:
    explicit EventSignatureError(const std::string& message) : std::logic_error(message) {}
};

} // namespace upright
