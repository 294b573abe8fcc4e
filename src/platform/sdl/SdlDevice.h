#pragma once

#include <SDL.h>

#include "platform/Backend.h"

namespace Velmora::Platform {

// What the desktop tells about itself. The model is always "Desktop": a desktop has no phone
// model, and the game only shows or logs the text.
class SdlDevice final : public IDevice {
public:
    SdlDevice(SDL_Window* window, SafeArea safeArea);

    std::string OperatingSystem() const override;
    std::string Model() const override;
    std::string ApplicationId() const override;
    glm::ivec2 ScreenSize() const override;
    SafeArea SafeInsets() const override;

private:
    SDL_Window* _window;
    SafeArea _safeArea;
};

}  // namespace Velmora::Platform
