#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An argument of a host call: a text or a 64-bit integer, as the host's methods take them.
using HostArgument = std::variant<std::string, std::int64_t>;
using HostArguments = std::vector<HostArgument>;

// The native host application, called by method name (on Android the activity's Java methods). Answers
// come back later as messages to named scene objects (MessageRouter::Post). A host call that fails throws
// HostError to the caller.
class IHost {
public:
    virtual ~IHost() = default;
    // Calls a method that returns nothing.
    virtual void Call(const std::string& method, const HostArguments& arguments = {}) = 0;
    // Calls a method that returns a boolean.
    virtual bool CallBool(const std::string& method, const HostArguments& arguments = {}) = 0;
    // Calls a method that returns a byte array.
    virtual std::vector<std::uint8_t> CallBytes(const std::string& method,
                                                const HostArguments& arguments = {}) = 0;
};

} // namespace engine
