#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "catalogs/AbstractTypeAsset.h"

namespace Velmora {

// A catalog: an ordered list of entries and the last id it handed out. Ids are unique within a
// catalog and never reused; lookups that find nothing return nothing.
class AbstractTypesManagerAsset {
public:
    using Entry = std::shared_ptr<AbstractTypeAsset>;

    AbstractTypesManagerAsset() = default;
    AbstractTypesManagerAsset(std::vector<Entry> items, int currentId);
    virtual ~AbstractTypesManagerAsset() = default;
    AbstractTypesManagerAsset(const AbstractTypesManagerAsset&) = delete;
    AbstractTypesManagerAsset& operator=(const AbstractTypesManagerAsset&) = delete;

    // The entry class of the catalog; nothing for the base.
    virtual const std::type_info* ElementType() const { return nullptr; }

    // Registers an entry and returns its new id; an empty entry is not added and gets 0.
    int AddItem(Entry entry);
    // Unregisters the first occurrence of the entry; the last id handed out stays.
    void RemoveItem(const AbstractTypeAsset* entry);
    int GetNextId();

    int Count() const { return static_cast<int>(_items.size()); }
    int CurrentId() const { return _currentId; }

    AbstractTypeAsset* GetById(int itemId) const;
    AbstractTypeAsset* GetByIndex(int index) const;
    // Exact, case-sensitive; with two entries of one name, the first in catalog order.
    AbstractTypeAsset* GetByName(const std::string& name) const;

private:
    std::vector<Entry> _items;
    int _currentId = 0;
};

}  // namespace Velmora
