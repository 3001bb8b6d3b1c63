#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Upright";
    // Size in window units (points); the drawable may be larger on high-DPI screens.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    // Not shown on screen (tests); it still has a GL surface to draw and read back.
    bool hidden = false;
    // Ask for GL ES 3.0 as phones have (desktop GL 3.3 core otherwise, with ES as the fallback).
    bool glEs = false;
};

// The SDL2 window with its OpenGL 3.3 core context (or GL ES 3.0 where only that exists), high-DPI
// aware. Keeps Screen's size equal to the drawable size in pixels.
class Window {
public:
    // Opens a window; nullptr (after logging why) when there is no display or no suitable GL.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    // True when a window can be tried at all: a display is named (X11 or Wayland) or SDL is not on X.
    static bool DisplayAvailable();
    // Why no window can show on screen (no display named, or the named one cannot be reached), or empty
    // when one can; SDL's video is then started and stays up for the process.
    static std::string DisplayProblem();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the frame just drawn (waits for vsync when on).
    void Present();
    bool IsFullscreen() const { return m_Fullscreen; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!m_Fullscreen); }
    // Size in pixels of the surface GL draws to.
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Drawable pixels per window unit (2 on a typical high-DPI screen).
    float PixelScale() const;
    // Re-reads the drawable size into Screen (after a resize).
    void UpdateScreenSize();
    // True when the context is GL ES (shaders then take the ES version line).
    bool IsEs() const { return m_Es; }
    SDL_Window* Handle() const { return m_Window; }
    std::uint32_t Id() const;

private:
    Window() = default;

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_Fullscreen = false;
    bool m_Es = false;
};

} // namespace engine
