#pragma once

#include <compare>
#include <cstddef>
#include <stdexcept>
#include <type_traits>

#include "platform/Object.h"

namespace Velmora::Platform {

template <class T>
LifeTokenPtr TokenOf(T* target) {
    if (target == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        return target->Token();
    } else if constexpr (std::is_polymorphic_v<T>) {
        // An interface pointer: the object behind it may be a world object.
        if (const auto* object = dynamic_cast<const Object*>(target)) {
            return object->Token();
        }
        return ImmortalToken();
    } else {
        return ImmortalToken();
    }
}

// A non-owning handle that reads as empty once its target is destroyed. Works for interfaces too.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _token(TokenOf(target)) {}
    Ref(T* target, LifeTokenPtr token) : _target(target), _token(std::move(token)) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _target(other.Get()), _token(other.Token()) {}

    T* Get() const { return (_target != nullptr && _token && _token->alive) ? _target : nullptr; }
    const LifeTokenPtr& Token() const { return _token; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // Identity comparison: two handles to the same target are equal, dead or alive.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    template <class U>
    Ref<U> As() const {
        if (auto* target = dynamic_cast<U*>(Get())) {
            return Ref<U>(target, _token);
        }
        return {};
    }

private:
    T& Checked() const {
        T* target = Get();
        if (target == nullptr) {
            throw std::logic_error("use of an empty or destroyed reference");
        }
        return *target;
    }

    T* _target = nullptr;
    LifeTokenPtr _token;
};

}  // namespace Velmora::Platform
