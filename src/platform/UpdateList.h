#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velmora::Platform {

class Component;

// The components whose hook runs in a pass, in creation order. The world adds a component when it
// becomes runnable (started, enabled, on an active object, alive) and takes it out when it stops
// being so; a pass never looks at the rest (prototypes, inactive objects, parcels gone).
class UpdateList {
public:
    void Add(Component& component);
    void Remove(Component& component);
    std::size_t Size() const { return _items.size(); }

    // Calls Hook on each member in creation order. A member added or removed by an earlier call of
    // the same pass is called, or skipped, as a walk over every component would have done: the walk
    // goes on after the creation order of the last component called.
    template <void (Component::*Hook)()>
    void Dispatch();

private:
    std::size_t After(std::uint64_t order) const;

    std::vector<Component*> _items;
    std::uint64_t _changes = 0;
};

}  // namespace Velmora::Platform
