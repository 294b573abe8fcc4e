/*
 * Advances a row of parcels along a curve by one common step, dictated by the parcel at the front.
 * New parcels enter _items at index 0, so the front one is at the back of the list. Move asks
 * GetStep for the distance; GetStep first lets finished front parcels leave, then StepOfFront
 * decides between running, closing up to the hold position and standing still. The slats are told
 * of each change of speed or state, so they match what the parcels do.
 */
#include "conveyor/FeedingConveyor.h"

#include <algorithm>

#include "conveyor/ConveyorBeltLinesElementController.h"
#include "conveyor/CycleConveyor.h"
#include "conveyor/NoMovement.h"
#include "platform/World.h"

namespace Velmora::Engine {

void FeedingConveyor::SetSpeed(float value) {
    _moveSpeed = value;
    for (const auto& slats : _conveyorBeltLinesElementController) {
        if (slats) {
            slats->SetSpeed(value);
        }
    }
}

void FeedingConveyor::SetState(ConveyorState value, bool withBro) {
    (void)withBro;
    for (const auto& slats : _conveyorBeltLinesElementController) {
        if (slats) {
            slats->SetState(value);
        }
    }
    _state = value;
}

// Leaves the item's TF as it is, so the caller has to set it for this curve. The parent is changed
// before the parcel is placed, because the curve point is local to this conveyor.
void FeedingConveyor::AddItem(const ConveyerItemPtr& item, bool withStartPosition) {
    _items.insert(_items.begin(), item);
    Platform::SceneObject* parcel = item->Transform.Get();
    if (parcel == nullptr) {
        return;
    }
    parcel->SetParent(&Owner(), true);
    if (withStartPosition) {
        PlaceParcel(*item, _spline.SegmentPoint(0));
    }
}

void FeedingConveyor::RemoveItem(const ConveyerItemPtr& item) {
    if (const auto found = std::find(_items.begin(), _items.end(), item); found != _items.end()) {
        _items.erase(found);
    }
}

void FeedingConveyor::MoveParcel(const ConveyerItem& item, const glm::vec3& world) {
    if (Platform::KinematicBody* body = item.Body.Get()) {
        body->MoveNow(world);
    } else if (Platform::SceneObject* parcel = item.Transform.Get()) {
        parcel->SetPosition(world);
    }
}

void FeedingConveyor::PlaceParcel(const ConveyerItem& item, const glm::vec3& local) {
    Platform::SceneObject* parcel = item.Transform.Get();
    if (parcel == nullptr) {
        return;
    }
    parcel->SetLocalPosition(local);
    if (Platform::KinematicBody* body = item.Body.Get()) {
        body->MovePosition(parcel->Position());
    }
}

// Curve::Move advances the position and direction it is given, so copies go in; a distance of 0
// just reads the point.
glm::vec3 FeedingConveyor::PointAt(const Platform::Curve& curve, float tf) const {
    float probe = tf;
    int probeDirection = _direction;
    return curve.Move(probe, probeDirection, 0.0f, _clamping);
}

// True obliges the caller to remove the item: after a handover the cycle conveyor has already
// taken it into its own list and reset its TF to 0.
bool FeedingConveyor::FrontLeaves(const ConveyerItemPtr& front) {
    if (!front->Transform) {
        return true;
    }
    if (front->IsTransfering && front->TF >= 1.0f) {
        front->IsTransfering = false;
        if (CycleConveyor* next = _nextConveyer.Get()) {
            next->TakeElement(front);
            return true;
        }
    }
    return false;
}

float FeedingConveyor::GetStep() {
    // Loops because the parcel behind a departed one becomes the front and may have to leave as
    // well.
    while (!_items.empty()) {
        const ConveyerItemPtr front = _items.back();
        if (!FrontLeaves(front)) {
            return StepOfFront(front);
        }
        _items.pop_back();
    }
    return 0.0f;
}

float FeedingConveyor::StepOfFront(const ConveyerItemPtr& frontItem) {
    ConveyerItem& front = *frontItem;
    const glm::vec3 parcel = front.Transform->LocalPosition();
    // Probes work on copies: measuring a step moves nothing and turns nothing round.
    float tf = front.TF;
    int probeDirection = _direction;
    const glm::vec3 ahead =
        _spline.Move(tf, probeDirection, _moveSpeed * GetWorld().Time().DeltaTime(), _clamping);
    CycleConveyor* next = _nextConveyer.Get();
    // The test uses the position after the step, so the hold applies before the parcel overshoots:
    // with a limit of 0.92, a step from 0.919 to 0.921 already counts as past it. Once
    // IsTransfering is set, the parcel runs on without asking for room again.
    if (next == nullptr || tf <= _maxTF || front.IsTransfering) {
        return _state == ConveyorState::Work ? glm::distance(parcel, ahead) : 0.0f;
    }
    // Past the hold position: close up to it, and go on only once the cycle conveyor has room.
    const float toHold = glm::distance(parcel, PointAt(_spline, _maxTF));
    if (next->CanTakeElement(frontItem, _spline.Length() * (1.0f - _maxTF))) {
        // The room is now reserved, and the flag stays set until the handover at TF 1. This step
        // only covers what is left to the hold position; full steps resume with the next one.
        front.IsTransfering = true;
        SetState(ConveyorState::Work);
        return toHold;
    }
    if (_state == ConveyorState::Stoped) {
        return 0.0f;
    }
    // Only the first refused step closes the remaining gap. Later ones return 0 above until room
    // appears, which holds the whole row.
    SetState(ConveyorState::Stoped);
    return toHold;
}

void FeedingConveyor::Move() {
    if (_items.empty()) {
        return;
    }
    // GetStep may remove parcels and hand them over, so it has to run before the loop walks
    // _items. All parcels then get the same distance, which keeps their spacing along the curve.
    const float step = GetStep();
    if (step <= kNoMovement) {
        return;
    }
    const Platform::SceneObject& self = Owner();
    const glm::vec3 origin = self.Position();
    const glm::quat rotation = self.Rotation();
    for (std::size_t i = 0; i < _items.size();) {
        ConveyerItem& item = *_items[i];
        if (!item.Transform) {
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (item.TF < 1.0f) {
            MoveParcel(item, origin + rotation * _spline.Move(item.TF, _direction, step, _clamping));
        }
        ++i;
    }
}

void FeedingConveyor::Start() {
    if (_spline.IsSet()) {
        _spline.SetDirty();
        _spline.Refresh();
    }
}

}  // namespace Velmora::Engine
