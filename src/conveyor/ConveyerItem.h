#pragma once

#include <cstdint>
#include <memory>

#include "platform/Collider.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Velmora::Engine {

// A parcel on a curve conveyor. Conveyors share the record while they hand a parcel over (a
// reservation refers to it), so it is held by shared pointer.
struct ConveyerItem {
    // The parcel's object; empty once the parcel is gone.
    Platform::Ref<Platform::SceneObject> Transform;
    // Position value on the curve of the conveyor that holds the item, 0 at its start, 1 at its end.
    float TF = 0.0f;
    // Released to the cycle conveyor: runs past the hold position.
    bool IsTransfering = false;

    // The parcel's physics body, looked up once: conveyors move it every fixed step.
    Platform::Ref<Platform::KinematicBody> Body;

    explicit ConveyerItem(Platform::SceneObject& parcel)
        : Transform(parcel), Body(parcel.GetComponent<Platform::KinematicBody>()) {}
};

using ConveyerItemPtr = std::shared_ptr<ConveyerItem>;

inline ConveyerItemPtr MakeConveyerItem(Platform::SceneObject& parcel) {
    return std::make_shared<ConveyerItem>(parcel);
}

enum class ConveyerBeginSide : std::int32_t { Left = 0, Right = 1 };

struct ConveyerBeginItem {
    ConveyerItemPtr Item;
    ConveyerBeginSide Side = ConveyerBeginSide::Left;
};

}  // namespace Velmora::Engine
