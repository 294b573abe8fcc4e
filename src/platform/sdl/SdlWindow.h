#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/sdl/SdlOptions.h"

namespace Velmora::Platform {

// SDL's video, the window and its OpenGL 3.3 core context. Multisampling is asked for first
// and dropped when the display cannot give it.
class SdlWindow {
public:
    explicit SdlWindow(const SdlOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return _window; }
    SDL_GLContext Context() const { return _context; }
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    int Samples() const { return _samples; }
    void Swap();

private:
    bool TryOpen(const SdlOptions& options, int samples);
    void Close();

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    int _samples = 0;
};

}  // namespace Velmora::Platform
