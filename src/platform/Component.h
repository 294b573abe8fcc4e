#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/ComponentType.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Velmora::Platform {

class SceneObject;
class World;
class Collider;

// Which hooks a component class overrides; the world dispatches only to those.
enum HookBits : std::uint8_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

// A behaviour attached to a scene object. Hooks, in the order the world calls them:
// Awake (on creation), OnEnable, Start (once, before the first Update), FixedUpdate, Update,
// LateUpdate, OnDisable, OnDestroy; OnApplicationPause on pause and resume.
class Component : public Object, public Injectable {
public:
    ~Component() override = default;

    SceneObject& Owner() const { return *_owner; }
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return _started; }
    // The concrete class of this component (see ComponentAs).
    ComponentClassId ClassId() const { return _classId; }
    // Rises with each component the world registers: hooks run in this order.
    std::uint64_t CreationOrder() const { return _order; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine hosted here: its first step runs now; it ends when this component is
    // destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // A collider of this object entered a trigger volume, or a body entered this object's trigger.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _owner = nullptr;
    std::uint64_t _order = 0;
    ComponentClassId _classId = 0;
    std::uint8_t _hooks = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;
    bool _destroying = false;
    bool _inUpdateLists = false;  // the world dispatches its hooks (see World::SyncUpdateLists)
};

template <class T>
constexpr std::uint8_t HooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        hooks |= kHookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        hooks |= kHookFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        hooks |= kHookLateUpdate;
    }
    return hooks;
}

namespace Detail {
inline constexpr std::ptrdiff_t kOffsetUnknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();

// Per T: where the T part of each concrete class lies, kNotA when the class is none.
template <class T>
std::vector<std::ptrdiff_t>& ComponentOffsets() {
    static std::vector<std::ptrdiff_t> offsets;
    return offsets;
}

// The first time a class is asked about: kept out of line, so the lookup itself stays small.
template <class T>
[[gnu::noinline]] std::ptrdiff_t ResolveComponentOffset(Component& component) {
    std::vector<std::ptrdiff_t>& offsets = ComponentOffsets<T>();
    const ComponentClassId id = component.ClassId();
    if (id >= offsets.size()) {
        offsets.resize(id + 1, kOffsetUnknown);
    }
    T* typed = dynamic_cast<T*>(&component);
    offsets[id] = typed == nullptr
                      ? kNotA
                      : reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(&component);
    return offsets[id];
}
}  // namespace Detail

// The component as a T (a component class or an interface), or null. Whether a concrete class is
// a T, and where its T part lies, is found once per pair with dynamic_cast and then read from a
// table indexed by class id, so lookups by type cost an index instead of a type-name comparison.
template <class T>
T* ComponentAs(Component& component) {
    const std::vector<std::ptrdiff_t>& offsets = Detail::ComponentOffsets<T>();
    const ComponentClassId id = component.ClassId();
    std::ptrdiff_t offset = id < offsets.size() ? offsets[id] : Detail::kOffsetUnknown;
    if (offset == Detail::kOffsetUnknown) [[unlikely]] {
        offset = Detail::ResolveComponentOffset<T>(component);
    }
    if (offset == Detail::kNotA) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(&component);
    } else {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
    }
}

}  // namespace Velmora::Platform

#include "platform/SceneObject.h"

namespace Velmora::Platform {
template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
}  // namespace Velmora::Platform
