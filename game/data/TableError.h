#pragma once
#include <stdexcept>
#include <string>

namespace upright {

// Why a table could not be loaded: its file is missing, malformed, or holds a bad or duplicate record.
class TableError : public std::runtime_error {
public:
    explicit TableError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace upright
