#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/sdl/SdlOptions.h"

namespace Velmora::Platform {

// SDL's video, the window and its OpenGL 3.3 core context. The window's own framebuffer is
// single-sampled; multisampling happens in the frame target.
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
    // Mesa's llvmpipe and softpipe, or another rasteriser running on the processor.
    bool SoftwareRenderer() const;
    void Swap();

private:
    bool TryOpen(const SdlOptions& options);
    void Close();

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

}  // namespace Velmora::Platform
