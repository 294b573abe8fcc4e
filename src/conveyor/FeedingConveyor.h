#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "conveyor/ConveyerItem.h"
#include "conveyor/ConveyorState.h"
#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Ref.h"

namespace Velmora::Engine {

class ConveyorBeltLinesElementController;
class CycleConveyor;

// A feeding conveyor: moves all its parcels together along its curve in the fixed step, holds the
// front parcel at the hold position until the cycle conveyor has room for it, then lets it run to
// the end and hands it over. The base of every curve conveyor. Curve points are local to this
// object, and the parcels on it are its children.
class FeedingConveyor : public Platform::Component {
public:
    // Authored.
    Platform::Curve _spline;
    std::vector<Platform::Ref<ConveyorBeltLinesElementController>> _conveyorBeltLinesElementController;
    Platform::Ref<CycleConveyor> _nextConveyer;
    int _direction = 1;
    float _maxTF = 0.92f;
    bool _needSetNextConveyerFromCode = false;
    Platform::CurveClamping _clamping = Platform::CurveClamping::Clamp;

    bool NeedSetNextConveyerFromCode() const { return _needSetNextConveyerFromCode; }
    CycleConveyor* NextConveyer() const { return _nextConveyer.Get(); }
    float MoveSpeed() const { return _moveSpeed; }
    float DistanceBetweenElements() const { return _distanceBetweenElements; }
    Platform::Curve& Spline() { return _spline; }
    const Platform::Curve& Spline() const { return _spline; }
    ConveyorState State() const { return _state; }
    // A copy: index 0 is the item added last, the last index the front item.
    std::vector<ConveyerItemPtr> Items() const { return _items; }
    std::size_t ItemCount() const { return _items.size(); }

    void SetNextConveyer(Platform::Ref<CycleConveyor> value) { _nextConveyer = std::move(value); }
    void SetDistanceBetweenElements(float value) { _distanceBetweenElements = value; }
    // The slats follow the speed.
    void SetSpeed(float value);
    // The slats follow the state; `withBro` has no effect.
    void SetState(ConveyorState value, bool withBro = false);

    void AddItem(const ConveyerItemPtr& item, bool withStartPosition);
    void RemoveItem(const ConveyerItemPtr& item);

    // The length that every item advances this fixed step.
    virtual float GetStep();
    // One fixed step of movement.
    virtual void Move();

    void Start() override;
    void FixedUpdate() override { Move(); }

protected:
    // Puts the parcel's body at a world position at once, where the physics step would put it when
    // asked to move there (or puts the parcel there when it has none). Nothing reads a parcel
    // between its conveyor's step and the physics step, so its one write happens here.
    static void MoveParcel(const ConveyerItem& item, const glm::vec3& world);
    // Puts the parcel at a point of this conveyor's space at once, body included.
    void PlaceParcel(const ConveyerItem& item, const glm::vec3& local);
    // The front item leaves when its parcel is gone, or when it has run out to the end and the cycle
    // conveyor takes it; true if it left.
    bool FrontLeaves(const ConveyerItemPtr& front);
    // The point of `curve` at position value `tf`.
    glm::vec3 PointAt(const Platform::Curve& curve, float tf) const;

    std::vector<ConveyerItemPtr> _items;
    float _moveSpeed = 1.0f;
    float _distanceBetweenElements = 1.0f;
    ConveyorState _state = ConveyorState::Work;

private:
    float StepOfFront(const ConveyerItemPtr& frontItem);
};

}  // namespace Velmora::Engine
