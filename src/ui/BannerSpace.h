#pragma once

#include "platform/Component.h"

namespace Velmora::Engine {

// Keeps the banner's room free: while the advertisement banner shows, the bottom edge of this
// interface element sits its height higher, above the bottom safe-area inset that its anchors
// already keep.
class BannerSpace : public Platform::Component {
public:
    void Update() override;

private:
    float _bottom = 0.0f;  // canvas units
};

}  // namespace Velmora::Engine
