/*
 * Reads the locale from environment variables in order of precedence; one set to an empty string
 * is skipped like an unset one.
 */
#include "engine/host/DeviceLocale.h"

#include <cstdlib>

namespace engine {

std::string DeviceLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

} // namespace engine
