#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A host call the host could not carry out: unknown method, wrong arguments, a failing service.
class HostError : public std::runtime_error {
public:
    explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
