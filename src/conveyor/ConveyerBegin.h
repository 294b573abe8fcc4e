#pragma once

#include <vector>

#include "conveyor/FeedingConveyor.h"

namespace Velmora::Engine {

// The begin conveyor: a feeding conveyor with two lanes, each on its own curve. The parcels of
// both lanes form one queue: the oldest parcel of either lane is the front, and every parcel
// advances by the step that the front measures, so both lanes start, hold and stop together.
class ConveyerBegin : public FeedingConveyor {
public:
    // Authored.
    Platform::Curve _splineLeft;
    Platform::Curve _splineRight;

    // A copy: index 0 is the newest pair, the last index the front.
    std::vector<ConveyerBeginItem> Items2() const { return _items2; }
    std::size_t ItemCount2() const { return _items2.size(); }

    // Puts the parcel at the first point of its lane.
    void AddItem(const ConveyerItemPtr& item, ConveyerBeginSide side);
    using FeedingConveyor::AddItem;

    const Platform::Curve& Lane(ConveyerBeginSide side) const {
        return side == ConveyerBeginSide::Right ? _splineRight : _splineLeft;
    }

    float GetStep() override;
    void Move() override;
    void Start() override;

private:
    float StepOfFront(const ConveyerBeginItem& front);

    std::vector<ConveyerBeginItem> _items2;
};

}  // namespace Velmora::Engine
