#include "platform/sdl/SdlWindow.h"

#include <stdexcept>
#include <string>

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

namespace Velmora::Platform {
namespace {

constexpr int kRequiredGlVersion = 33;

std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "unknown";
}

void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

SdlWindow::SdlWindow(const SdlOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL video (is there a display?): ") +
                                 SDL_GetError());
    }
    if (!TryOpen(options)) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open an OpenGL 3.3 core window: " + error);
    }
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < kRequiredGlVersion) {
        const std::string found = GlString(GL_VERSION);
        Close();
        throw std::runtime_error("OpenGL 3.3 core is needed, the driver gives " + found + " (" +
                                 SDL_GetError() + ")");
    }
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0) {
        spdlog::info("swap interval not set: {}", SDL_GetError());
    }
    spdlog::info("OpenGL {} on {}", GlString(GL_VERSION), GlString(GL_RENDERER));
}

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::TryOpen(const SdlOptions& options) {
    SetContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (_window != nullptr) {
        _context = SDL_GL_CreateContext(_window);
    }
    if (_context == nullptr) {
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
            _window = nullptr;
        }
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    return true;
}

void SdlWindow::Close() {
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

bool SdlWindow::SoftwareRenderer() const {
    const std::string renderer = GlString(GL_RENDERER);
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
        if (renderer.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace Velmora::Platform
