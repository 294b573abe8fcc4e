/*
 * Polls the banner height each frame, converts it from physical pixels to canvas units and writes
 * the lower offset only when the value has changed.
 */
#include "ui/BannerSpace.h"

#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/AdsController.h"
#include "ui/SafeAreaRect.h"

namespace Velmora::Engine {

void BannerSpace::Update() {
    auto* rect = GetComponent<Platform::RectTransform>();
    const Platform::Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
    if (canvas == nullptr) {
        return;
    }
    const AdsController* ads = AdsController::Instance(GetWorld());
    const float pixels = ads != nullptr ? ads->BannerHeight() : 0.0f;
    const float scale = canvas->ScaleFactor(GetWorld().Backend().ScreenSize());
    // A 150-pixel banner at scale factor 3 gives 50 units; a zero scale gives 0 and avoids the
    // division.
    const float bottom = scale > 0.0f ? pixels / scale : 0.0f;
    if (bottom != _bottom) {
        _bottom = bottom;
        SetOffsetMinY(*rect, bottom);
    }
}

}  // namespace Velmora::Engine
