#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "catalogs/AbstractTypesManagerAsset.h"

namespace Velmora {

// A catalog of one entry class: the base lookups, with the result as that class. An entry of
// another class in the catalog is an error.
template <class TEntry>
class TypesManagerAsset : public AbstractTypesManagerAsset {
public:
    TypesManagerAsset() = default;
    TypesManagerAsset(const std::vector<std::shared_ptr<TEntry>>& items, int currentId)
        : AbstractTypesManagerAsset(std::vector<Entry>(items.begin(), items.end()), currentId) {}

    const std::type_info* ElementType() const override { return &typeid(TEntry); }

    TEntry* GetById(int itemId) const { return Typed(AbstractTypesManagerAsset::GetById(itemId)); }
    TEntry* GetByIndex(int index) const { return Typed(AbstractTypesManagerAsset::GetByIndex(index)); }
    TEntry* GetByName(const std::string& name) const {
        return Typed(AbstractTypesManagerAsset::GetByName(name));
    }

private:
    static TEntry* Typed(AbstractTypeAsset* entry) {
        if (entry == nullptr) {
            return nullptr;
        }
        auto* typed = dynamic_cast<TEntry*>(entry);
        if (typed == nullptr) {
            throw std::logic_error("catalog entry '" + entry->Name() +
                                   "' is not of the catalog's entry class");
        }
        return typed;
    }
};

}  // namespace Velmora
