/*
 * Feeds parcels from two lanes towards the cycle conveyor as a single queue. Move asks GetStep for
 * one distance, measured on the front parcel, and applies it to both lanes. Near the hold position
 * the front asks the next conveyor for a place: it is either released or the whole queue stops
 * until a place is found.
 */
#include "conveyor/ConveyerBegin.h"

#include "conveyor/CycleConveyor.h"
#include "conveyor/NoMovement.h"
#include "platform/World.h"

namespace Velmora::Engine {

void ConveyerBegin::AddItem(const ConveyerItemPtr& item, ConveyerBeginSide side) {
    // New pairs go in at index 0 because GetStep takes the front from the back.
    _items2.insert(_items2.begin(), ConveyerBeginItem{item, side});
    Platform::SceneObject* parcel = item->Transform.Get();
    if (parcel == nullptr) {
        return;
    }
    parcel->SetParent(&Owner(), true);
    PlaceParcel(*item, Lane(side).SegmentPoint(0));
}

float ConveyerBegin::GetStep() {
    // Fronts that have left are dropped until one remains to measure; an emptied queue gives no
    // step.
    while (!_items2.empty()) {
        const ConveyerBeginItem front = _items2.back();
        if (!FrontLeaves(front.Item)) {
            return StepOfFront(front);
        }
        _items2.pop_back();
    }
    return 0.0f;
}

float ConveyerBegin::StepOfFront(const ConveyerBeginItem& front) {
    ConveyerItem& item = *front.Item;
    const Platform::Curve& lane = Lane(front.Side);
    const glm::vec3 parcel = item.Transform->LocalPosition();
    CycleConveyor* next = _nextConveyer.Get();
    // Probes work on copies: measuring a step moves nothing and turns nothing round.
    float tf = item.TF;
    int probeDirection = _direction;
    const glm::vec3 ahead =
        lane.Move(tf, probeDirection, _moveSpeed * GetWorld().Time().DeltaTime(), _clamping);
    // The hold test fires at the hold position itself (a plain feeding conveyor's only beyond it).
    bool held = false;
    float step = 0.0f;
    if (tf >= _maxTF && !item.IsTransfering) {
        step = glm::distance(parcel, PointAt(lane, _maxTF));
        // The length passed is what remains beyond the hold position: a lane of 10 held at 0.9 has
        // 1 left.
        if (next != nullptr && next->CanTakeElement(front.Item, lane.Length() * (1.0f - _maxTF))) {
            item.IsTransfering = true;
            SetState(ConveyorState::Work);
        } else {
            held = true;
        }
    } else {
        step = glm::distance(parcel, ahead);
    }
    if (_state == ConveyorState::Stoped) {
        if (next == nullptr || !next->CanTakeElement(front.Item, step)) {
            return 0.0f;
        }
        item.IsTransfering = true;
        SetState(ConveyorState::Work);
    }
    // Stopping comes after the step is measured, so the front still covers the rest of the way to
    // the hold position.
    if (held) {
        SetState(ConveyorState::Stoped);
    }
    return step;
}

void ConveyerBegin::Move() {
    if (_items2.empty()) {
        return;
    }
    // GetStep can drop items and change the state, so it is called once per move.
    const float step = GetStep();
    if (step <= kNoMovement) {
        return;
    }
    const glm::vec3 origin = Owner().Position();
    for (std::size_t i = 0; i < _items2.size();) {
        ConveyerItem& item = *_items2[i].Item;
        if (!item.Transform) {
            // The next item slides into index i, so i must not advance here.
            _items2.erase(_items2.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (item.TF < 1.0f) {
            MoveParcel(item, origin + Lane(_items2[i].Side).Move(item.TF, _direction, step, _clamping));
        }
        ++i;
    }
}

void ConveyerBegin::Start() {
    for (Platform::Curve* lane : {&_splineLeft, &_splineRight}) {
        if (lane->IsSet()) {
            lane->SetDirty();
            lane->Refresh();
        }
    }
}

}  // namespace Velmora::Engine
