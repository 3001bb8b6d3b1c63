#pragma once
#include <string_view>

namespace engine {

// Opens a web or store address in the system's browser or store app through SDL_OpenURL. Addresses often
// come from downloaded documents, so only http, https and the app-store schemes (market, itms-apps,
// itms-appss) are opened; anything else is refused with an error. Without SDL video (headless runs,
// tests) nothing is launched: the address is logged and Open answers false.
class UrlOpener {
public:
    // Opens the address; true when the system accepted it.
    static bool Open(std::string_view url);
    // True when the address has a scheme Open accepts.
    static bool IsAllowed(std::string_view url);
};

} // namespace engine
