/*
 * Compares an address's scheme with a short fixed list, passes accepted ones to SDL, and logs when
 * nothing was launched.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool UrlOpener::IsAllowed(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    // Schemes ignore case, so "HTTPS:" is lowered to "https" before the comparison. The whole
    // scheme has to match: "httpsx:" is refused.
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* allowed : {"http", "https", "market", "itms-apps", "itms-appss"}) {
        if (scheme == allowed) {
            return true;
        }
    }
    return false;
}

bool UrlOpener::Open(std::string_view url) {
    // SDL_OpenURL takes a null-terminated string, which a string_view does not guarantee, hence
    // the copy.
    const std::string text(url);
    if (!IsAllowed(url)) {
        Log::Error("refusing to open the address \"" + text + "\": only web and store addresses are opened");
        return false;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("open url (no display, not launched): " + text);
        return false;
    }
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Error("cannot open the address " + text + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
