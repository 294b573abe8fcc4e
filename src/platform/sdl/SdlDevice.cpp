/*
 * Answers questions about the desktop with fixed values, the configured safe area and live queries
 * to SDL.
 */
#include "platform/sdl/SdlDevice.h"

namespace Velmora::Platform {

SdlDevice::SdlDevice(SDL_Window* window, SafeArea safeArea) : _window(window), _safeArea(safeArea) {}

std::string SdlDevice::OperatingSystem() const {
    return SDL_GetPlatform();
}

std::string SdlDevice::Model() const {
    return "Desktop";
}

std::string SdlDevice::ApplicationId() const {
    return "com.velmora.tollbrook";
}

// Measured in framebuffer pixels, which on a high-density display can exceed the window's size in
// screen units.
glm::ivec2 SdlDevice::ScreenSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

SafeArea SdlDevice::SafeInsets() const {
    return _safeArea;
}

}  // namespace Velmora::Platform
