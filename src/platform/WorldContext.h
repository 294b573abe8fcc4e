#pragma once

#include <typeindex>
#include <unordered_map>

#include "platform/Ref.h"

namespace Velmora::Platform {

// The world's few well-known single instances, found by type in constant time. An entry reads as
// empty once its object is destroyed. This is the only place such instances live: there are no
// process-wide ones.
class WorldContext {
public:
    template <class T>
    void Set(T* instance) {
        if (instance == nullptr) {
            _entries.erase(typeid(T));
            return;
        }
        _entries[typeid(T)] = Entry{instance, TokenOf(instance)};
    }

    template <class T>
    T* Get() const {
        const auto found = _entries.find(typeid(T));
        if (found == _entries.end() || !found->second.token || !found->second.token->alive) {
            return nullptr;
        }
        return static_cast<T*>(found->second.instance);
    }

private:
    struct Entry {
        void* instance = nullptr;
        LifeTokenPtr token;
    };
    std::unordered_map<std::type_index, Entry> _entries;
};

}  // namespace Velmora::Platform
