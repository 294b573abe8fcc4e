/*
 * Turns a requested pulse strength into rumble on the open game controllers. The first pulse
 * starts SDL's controller subsystem and opens what is already plugged in; from then on, device
 * events keep the map of open controllers current. The map is keyed by joystick instance id, which
 * stays with a device while it is connected, unlike its index.
 */
#include "platform/sdl/SdlHaptics.h"

#include <spdlog/spdlog.h>

namespace Velmora::Platform {
namespace {

// Motor strengths run from 0 to 0xFFFF, so 0x4000 is about a quarter of full power.
struct Rumble {
    Uint16 lowFrequency;
    Uint16 highFrequency;
    Uint32 milliseconds;
};

// Short pulses of rising strength; the light one mostly uses the small high-frequency motor.
Rumble RumbleOf(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return {0x1800, 0x4000, 40};
        case HapticStrength::Medium:
            return {0x5000, 0x8000, 70};
        case HapticStrength::Heavy:
            return {0xC000, 0xFFFF, 110};
    }
    return {0, 0, 0};
}

}  // namespace

// The controller subsystem (device scan, udev) starts with the first pulse, not with the window:
// most runs never pulse a controller, and the start is shorter without it.
bool SdlHaptics::Start() {
    // Both outcomes are remembered: a failed start is not retried, so its message is logged once.
    if (_started || _unavailable) {
        return _started;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        spdlog::info("no game controller support, haptics are off: {}", SDL_GetError());
        _unavailable = true;
        return false;
    }
    _started = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        Open(i);
    }
    return true;
}

SdlHaptics::~SdlHaptics() {
    // Controllers are closed while their subsystem is still running; quitting first would leave
    // the handles invalid.
    for (auto& [id, controller] : _controllers) {
        SDL_GameControllerClose(controller);
    }
    if (_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlHaptics::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL also queues an added event for devices present at start-up, so a controller can be
    // opened twice. SDL counts the opens, and closing the duplicate drops just the extra
    // reference.
    if (!_controllers.emplace(id, controller).second) {
        SDL_GameControllerClose(controller);
    }
}

void SdlHaptics::HandleEvent(const SDL_Event& event) {
    if (!_started) {
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device, which is a device index; for a removed one below, it is the
        // instance id, so it can be looked up in the map directly.
        Open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (auto found = _controllers.find(event.cdevice.which); found != _controllers.end()) {
            SDL_GameControllerClose(found->second);
            _controllers.erase(found);
        }
    }
}

void SdlHaptics::Pulse(HapticStrength strength) {
    if (!Start()) {
        return;
    }
    const Rumble rumble = RumbleOf(strength);
    for (auto& [id, controller] : _controllers) {
        // A new rumble replaces the one still running on that controller, so quick pulses do not
        // add up.
        SDL_GameControllerRumble(controller, rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds);
    }
}

}  // namespace Velmora::Platform
