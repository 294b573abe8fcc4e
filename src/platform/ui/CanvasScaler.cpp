/*
 * Works out how many screen pixels one canvas unit covers and remembers the last answer.
 * ScaleFactor builds a key from the settings and the screen size and calls WorkOutScaleFactor only
 * when that key differs, so the public fields can be changed directly without any notification.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/SceneObject.h"

namespace Velmora::Platform {

namespace {
std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
}  // namespace

float CanvasScaler::ScaleFactor(const glm::ivec2& screenSize) const {
    const Key key = KeyFor(screenSize);
    if (!_memoValid || key != _memo) {
        // Comes before the key and flag are stored, so an exception leaves the previous memo
        // intact and the next call tries again.
        _memoFactor = WorkOutScaleFactor(screenSize);
        _memo = key;
        _memoValid = true;
    }
    return _memoFactor;
}

CanvasScaler::Key CanvasScaler::KeyFor(const glm::ivec2& screenSize) const {
    return Key{static_cast<std::uint32_t>(uiScaleMode),
               static_cast<std::uint32_t>(screenMatchMode),
               BitsOf(scaleFactor),
               BitsOf(matchWidthOrHeight),
               BitsOf(referenceResolution.x),
               BitsOf(referenceResolution.y),
               static_cast<std::uint32_t>(screenSize.x),
               static_cast<std::uint32_t>(screenSize.y)};
}

float CanvasScaler::WorkOutScaleFactor(const glm::ivec2& screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        throw std::invalid_argument("canvas scaler on '" + Owner().Name() +
                                    "': the reference resolution must be positive");
    }
    if (screenSize.x <= 0 || screenSize.y <= 0) {
        return 1.0f;
    }
    // With reference 1080 x 1920 and screen 2160 x 1920 the logs are 1 and 0: match 0.5 gives
    // 2^0.5, about 1.41, while Expand takes the smaller and gives 1.
    const float widthLog = std::log2(static_cast<float>(screenSize.x) / referenceResolution.x);
    const float heightLog = std::log2(static_cast<float>(screenSize.y) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) {
        return std::exp2(std::min(widthLog, heightLog));
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

}  // namespace Velmora::Platform
