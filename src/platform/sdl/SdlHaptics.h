#pragma once

#include <map>

#include <SDL.h>

#include "platform/Backend.h"

namespace Velmora::Platform {

// Rumbles every connected game controller; without one a pulse does nothing.
class SdlHaptics final : public IHaptics {
public:
    SdlHaptics() = default;
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Pulse(HapticStrength strength) override;
    // Opens and closes controllers as they come and go, once a pulse has started them.
    void HandleEvent(const SDL_Event& event);

    int ControllerCount() const { return static_cast<int>(_controllers.size()); }

private:
    bool Start();
    void Open(int deviceIndex);

    bool _started = false;
    bool _unavailable = false;
    std::map<SDL_JoystickID, SDL_GameController*> _controllers;
};

}  // namespace Velmora::Platform
