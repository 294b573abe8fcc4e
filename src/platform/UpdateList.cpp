/*
 * Keeps components sorted by creation order and calls one hook on each in turn. Add and Remove
 * raise a change count, which Dispatch compares around every call, so a hook may alter the list
 * during the walk. The list holds bare pointers and owns nothing.
 */
#include "platform/UpdateList.h"

#include <algorithm>

#include "platform/Component.h"

namespace Velmora::Platform {

namespace {
bool Before(const Component* a, std::uint64_t order) {
    return a->CreationOrder() < order;
}
}  // namespace

void UpdateList::Add(Component& component) {
    const std::uint64_t order = component.CreationOrder();
    ++_changes;
    if (_items.empty() || _items.back()->CreationOrder() < order) {
        _items.push_back(&component);  // the usual case: the newest component
        return;
    }
    _items.insert(std::lower_bound(_items.begin(), _items.end(), order, Before), &component);
}

// A component that is not listed leaves the count alone, so a running walk need not find its place
// again.
void UpdateList::Remove(Component& component) {
    const auto at = std::lower_bound(_items.begin(), _items.end(), component.CreationOrder(), Before);
    if (at != _items.end() && *at == &component) {
        ++_changes;
        _items.erase(at);
    }
}

// With orders 2, 5 and 9, After(5) and After(7) both give index 2, so the component last called
// need not still be listed.
std::size_t UpdateList::After(std::uint64_t order) const {
    const auto at =
        std::upper_bound(_items.begin(), _items.end(), order,
                         [](std::uint64_t o, const Component* c) { return o < c->CreationOrder(); });
    return static_cast<std::size_t>(at - _items.begin());
}

template <void (Component::*Hook)()>
void UpdateList::Dispatch() {
    // The list is read again only after a call that changed it.
    Component* const* items = _items.data();
    std::size_t size = _items.size();
    std::size_t i = 0;
    while (i < size) {
        Component* component = items[i];
        // Read before the call, since the place in the list may be gone after it.
        const std::uint64_t order = component->CreationOrder();
        const std::uint64_t changes = _changes;
        (component->*Hook)();
        if (_changes == changes) {
            ++i;
            continue;
        }
        items = _items.data();
        size = _items.size();
        i = After(order);
    }
}

template void UpdateList::Dispatch<&Component::Update>();
template void UpdateList::Dispatch<&Component::FixedUpdate>();
template void UpdateList::Dispatch<&Component::LateUpdate>();

}  // namespace Velmora::Platform
