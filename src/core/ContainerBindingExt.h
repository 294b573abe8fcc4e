#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/Container.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Velmora::Core {

// Binding helpers: bind as single (an error when bound) or as cached (a rebind when bound, made
// eagerly), either an instance or the component of a type found on a scene object.
class ContainerBindingExt {
public:
    template <class T>
    static Platform::Ref<T> BindAsSingleFromObject(Platform::Container& container,
                                                   const Platform::Ref<Platform::SceneObject>& object) {
        return container.BindSingle<T>(&Find<T>(object));
    }

    template <class T>
    static Platform::Ref<T> BindAsCachedFromObject(Platform::Container& container,
                                                   const Platform::Ref<Platform::SceneObject>& object) {
        return container.BindCached<T>(&Find<T>(object), true);
    }

    template <class T>
    static Platform::Ref<T> BindAsSingleFromInstance(Platform::Container& container, T* instance) {
        return container.BindSingle<T>(Require(instance));
    }

    template <class T>
    static Platform::Ref<T> BindAsCachedFromInstance(Platform::Container& container, T* instance) {
        return container.BindCached<T>(Require(instance), true);
    }

    // A readable name of a type, for configuration errors.
    static std::string TypeName(const std::type_info& type);

private:
    template <class T>
    static T& Find(const Platform::Ref<Platform::SceneObject>& object) {
        if (!object) {
            throw std::logic_error("binding " + TypeName(typeid(T)) + ": no scene object is configured");
        }
        T* component = object->GetComponent<T>();
        if (component == nullptr) {
            throw std::logic_error("binding " + TypeName(typeid(T)) + ": scene object '" + object->Name() +
                                   "' carries no such component");
        }
        return *component;
    }

    template <class T>
    static T* Require(T* instance) {
        if (instance == nullptr) {
            throw std::logic_error("binding " + TypeName(typeid(T)) + ": no instance is configured");
        }
        return instance;
    }
};

}  // namespace Velmora::Core
