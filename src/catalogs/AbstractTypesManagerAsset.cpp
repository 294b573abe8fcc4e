/*
 * Keeps catalog entries in the order they were added and numbers new ones from a counter that
 * removal does not wind back. The catalog shares ownership of its entries, while lookups scan the
 * list and hand out raw pointers that do not keep an entry alive.
 */
#include "catalogs/AbstractTypesManagerAsset.h"

#include <algorithm>

namespace Velmora {

AbstractTypesManagerAsset::AbstractTypesManagerAsset(std::vector<Entry> items, int currentId)
    : _items(std::move(items)), _currentId(currentId) {}

// With _currentId at 7 the new entry gets 8. The id is returned, not written into the entry, so
// GetById misses it until the caller stores it.
int AbstractTypesManagerAsset::AddItem(Entry entry) {
    if (entry == nullptr) {
        return 0;
    }
    _items.push_back(std::move(entry));
    return GetNextId();
}

void AbstractTypesManagerAsset::RemoveItem(const AbstractTypeAsset* entry) {
    if (entry == nullptr) {
        return;
    }
    const auto found = std::find_if(_items.begin(), _items.end(),
                                    [entry](const Entry& item) { return item.get() == entry; });
    if (found != _items.end()) {
        // Drops the catalog's share, which destroys the entry if nothing else holds one.
        _items.erase(found);
    }
}

int AbstractTypesManagerAsset::GetNextId() {
    return ++_currentId;
}

AbstractTypeAsset* AbstractTypesManagerAsset::GetById(int itemId) const {
    const auto found = std::find_if(_items.begin(), _items.end(),
                                    [itemId](const Entry& item) { return item->ID() == itemId; });
    return found == _items.end() ? nullptr : found->get();
}

AbstractTypeAsset* AbstractTypesManagerAsset::GetByIndex(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return _items[static_cast<std::size_t>(index)].get();
}

AbstractTypeAsset* AbstractTypesManagerAsset::GetByName(const std::string& name) const {
    const auto found = std::find_if(_items.begin(), _items.end(),
                                    [&name](const Entry& item) { return item->Name() == name; });
    return found == _items.end() ? nullptr : found->get();
}

}  // namespace Velmora
