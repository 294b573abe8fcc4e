#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/Injectable.h"
#include "platform/Ref.h"

namespace Velmora::Platform {

enum class BindingScope { Single, Cached };

// The dependency-injection container. Bindings map a type to one instance. A single binding is an
// error when the type is bound already; a cached binding replaces an existing one (a rebind).
class Container {
public:
    template <class T>
    Ref<T> BindSingle(T* instance) {
        const auto key = std::type_index(typeid(T));
        if (_bindings.contains(key)) {
            throw std::logic_error(std::string("container: ") + typeid(T).name() + " is already bound");
        }
        return Store<T>(key, instance, BindingScope::Single, false);
    }

    template <class T>
    Ref<T> BindCached(T* instance, bool nonLazy = true) {
        return Store<T>(std::type_index(typeid(T)), instance, BindingScope::Cached, nonLazy);
    }

    template <class T>
    bool IsBound() const {
        return _bindings.contains(std::type_index(typeid(T)));
    }

    template <class T>
    Ref<T> Resolve() const {
        Ref<T> found = TryResolve<T>();
        if (!found) {
            throw std::logic_error(std::string("container: nothing bound for ") + typeid(T).name());
        }
        return found;
    }

    // Empty when nothing (alive) is bound: for optional injected fields.
    template <class T>
    Ref<T> TryResolve() const {
        const auto found = _bindings.find(std::type_index(typeid(T)));
        if (found == _bindings.end()) {
            return {};
        }
        return Ref<T>(static_cast<T*>(found->second.instance), found->second.token);
    }

    template <class T>
    BindingScope ScopeOf() const {
        return _bindings.at(std::type_index(typeid(T))).scope;
    }

    void Unbind(const std::type_index& type) { _bindings.erase(type); }

    // Fills the object's injected fields, then runs its injection step.
    void Inject(Injectable& target) {
        target.Inject(*this);
        target.Init();
    }
    template <class T>
    void Inject(const Ref<T>& target) {
        if (T* object = target.Get()) {
            Inject(static_cast<Injectable&>(*dynamic_cast<Injectable*>(object)));
        }
    }

private:
    struct Binding {
        void* instance = nullptr;
        LifeTokenPtr token;
        BindingScope scope = BindingScope::Single;
        bool nonLazy = false;
    };

    template <class T>
    Ref<T> Store(const std::type_index& key, T* instance, BindingScope scope, bool nonLazy) {
        if (instance == nullptr) {
            throw std::logic_error(std::string("container: cannot bind an empty ") + typeid(T).name());
        }
        Ref<T> ref(instance);
        _bindings[key] = Binding{static_cast<void*>(instance), ref.Token(), scope, nonLazy};
        return ref;
    }

    std::map<std::type_index, Binding> _bindings;
};

}  // namespace Velmora::Platform
