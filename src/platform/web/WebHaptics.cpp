#include "platform/web/WebHaptics.h"

#include <emscripten.h>

namespace Velmora::Platform {
namespace {

// clang-format off
EM_JS(void, Vibrate, (int milliseconds), {
    if (typeof navigator.vibrate === "function") {
        navigator.vibrate(milliseconds);
    }
});
// clang-format on

// Short pulses of rising length: a phone's motor has one strength.
int MillisecondsOf(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return 10;
        case HapticStrength::Medium:
            return 20;
        case HapticStrength::Heavy:
            return 40;
    }
    return 0;
}

}  // namespace

void WebHaptics::Pulse(HapticStrength strength) {
    Vibrate(MillisecondsOf(strength));
}

}  // namespace Velmora::Platform
