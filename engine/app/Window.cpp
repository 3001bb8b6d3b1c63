/*
 * Opens an SDL window with a GL context and keeps Screen in step with its drawable size. Create
 * runs in a fixed order: check for a display, start SDL's video, set the GL attributes, open the
 * window, make a context, then set swap interval, fullscreen, size and DPI. A failure on the way
 * logs a warning and returns null, while the destructor releases whatever the window object
 * already holds.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// SDL reads these attributes when it creates the context, so they are set again for each attempt:
// ES 3.0 when es is true, otherwise 3.3 core.
bool CreateContext(SDL_Window* window, bool es, void*& context) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    context = SDL_GL_CreateContext(window);
    return context != nullptr;
}
// A display that cannot be reached must fail, not fall through to SDL's offscreen driver, whose window
// nobody sees. SDL_VIDEODRIVER in the environment still wins over this.
void PreferOnScreenDrivers() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // SDL tries the listed drivers from left to right, so X11 remains the fallback under Wayland.
    // An empty WAYLAND_DISPLAY counts as unset.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
#endif
}
} // namespace

std::string Window::DisplayProblem() {
    if (!DisplayAvailable()) {
        return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    }
    PreferOnScreenDrivers();
    // SDL counts these starts per subsystem, so the one left open here keeps video running after a
    // later window has closed its own.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* display = std::getenv("DISPLAY");
        return std::string("cannot reach the display") + (display ? std::string(" ") + display : "") + ": " +
               SDL_GetError();
    }
    // Video stays up for the window that usually follows: starting it twice costs a second connection.
    return {};
}

bool Window::DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    if (!DisplayAvailable()) {
        Log::Warning("Window: no display (DISPLAY is not set)");
        return nullptr;
    }
    PreferOnScreenDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("Window: no video: ") + SDL_GetError());
        return nullptr;
    }
    // The framebuffer attributes must be set before SDL_CreateWindow, which uses them to choose
    // the window's pixel format.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // The private constructor rules out make_unique. From here on, an early return also runs the
    // destructor.
    std::unique_ptr<Window> window(new Window());
    window->m_Window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window->m_Window) {
        Log::Warning(std::string("Window: cannot open a window: ") + SDL_GetError());
        // The destructor ends video only when m_Window is set, so the start above has to be
        // balanced by hand here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const bool first = settings.glEs;
    window->m_Es = first;
    if (!CreateContext(window->m_Window, first, window->m_Context)) {
        // Saved now, because the second attempt can overwrite SDL's error text and the warning
        // reports both.
        const std::string firstError = SDL_GetError();
        window->m_Es = !first;
        if (!CreateContext(window->m_Window, !first, window->m_Context)) {
            Log::Warning("Window: no OpenGL 3.3 core nor GL ES 3.0 context (" + firstError + "; " +
                         SDL_GetError() + ")");
            // The window exists by now, so the destructor closes it and ends video; another
            // SDL_QuitSubSystem here would be one too many.
            return nullptr;
        }
    }
    SDL_GL_MakeCurrent(window->m_Window, window->m_Context);
    // An interval of -1 asks for adaptive vsync, which not every driver supports; a non-zero
    // result means it was refused, and plain vsync is used instead.
    if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    } else if (!settings.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    if (settings.fullscreen) {
        window->SetFullscreen(true);
    }
    window->UpdateScreenSize();
    float dpi = 0;
    // Asks only for the diagonal DPI. If SDL cannot tell, Screen keeps the value it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window->m_Window), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0) {
        Screen::SetDpi(dpi);
    }
    return window;
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (m_Context) {
        SDL_GL_DeleteContext(m_Context);
    }
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(m_Window);
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        // Changed only on success, so after a refused switch ToggleFullscreen asks for the same
        // mode again.
        m_Fullscreen = fullscreen;
    } else {
        Log::Warning(std::string("Window: cannot change fullscreen: ") + SDL_GetError());
    }
    UpdateScreenSize();
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    return h;
}

float Window::PixelScale() const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
    // Uses the width alone: 1080 pixels over 540 units gives 2. The fallback of 1 avoids dividing
    // by zero when the window reports no width.
    return windowWidth > 0 ? static_cast<float>(DrawableWidth()) / static_cast<float>(windowWidth) : 1.0f;
}

void Window::UpdateScreenSize() {
    const int w = DrawableWidth();
    const int h = DrawableHeight();
    // A zero size leaves Screen at its last usable size, so code that divides by it does not meet
    // a zero from here.
    if (w > 0 && h > 0) {
        Screen::SetSize(w, h);
    }
}

std::uint32_t Window::Id() const {
    return SDL_GetWindowID(m_Window);
}

} // namespace engine
