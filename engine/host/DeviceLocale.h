#pragma once
#include <string>

namespace engine {

// The device's language setting as a POSIX locale name ("zh_CN.UTF-8", "en_GB"), or empty when the
// system names none. On the desktop: LC_ALL, then LC_MESSAGES, then LANG, the first that is set.
std::string DeviceLocale();

} // namespace engine
