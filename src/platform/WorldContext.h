#pragma once

#include <cstddef>
#include <vector>

#include "platform/Ref.h"
#include "platform/TypeSlot.h"

namespace Velmora::Platform {

// The world's few well-known single instances, found by type in constant time. An entry reads as
// empty once its object is destroyed. This is the only place such instances live: there are no
// process-wide ones.
class WorldContext {
public:
    template <class T>
    void Set(T* instance) {
        const std::size_t slot = TypeSlotOf<T>();
        if (slot >= _entries.size()) {
            if (instance == nullptr) {
                return;
            }
            _entries.resize(slot + 1);
        }
        _entries[slot] = instance == nullptr ? Entry{} : Entry{instance, TokenOf(instance)};
    }

    template <class T>
    T* Get() const {
        const std::size_t slot = TypeSlotOf<T>();
        if (slot >= _entries.size()) {
            return nullptr;
        }
        const Entry& entry = _entries[slot];
        if (!entry.token || !entry.token->alive) {
            return nullptr;
        }
        return static_cast<T*>(entry.instance);
    }

private:
    struct Entry {
        void* instance = nullptr;
        LifeTokenPtr token;
    };

    std::vector<Entry> _entries;
};

}  // namespace Velmora::Platform
