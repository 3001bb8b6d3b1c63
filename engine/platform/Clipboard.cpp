/*
 * Passes text to and from SDL's clipboard while SDL video runs and uses a string in this process
 * otherwise; both methods ask VideoRunning on each call, and text is not carried over when the
 * answer changes.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string& HeadlessClipboard() {
    static std::string text;
    return text;
}

bool VideoRunning() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

bool Clipboard::SetText(std::string_view text) {
    if (!VideoRunning()) {
        HeadlessClipboard() = text;
        return true;
    }
    const std::string copy(text); // SDL wants a terminated string
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Warning(std::string("cannot set the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Clipboard::GetText() {
    if (!VideoRunning()) {
        return HeadlessClipboard();
    }
    // SDL hands over an allocated string, so it is copied before SDL_free.
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    return result;
}

} // namespace engine
