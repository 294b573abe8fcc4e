/*
 * Passes a component's requests on to the world of its owner, so _owner must be set before these
 * calls.
 */
#include "platform/Component.h"

#include <spdlog/spdlog.h>

#include "platform/World.h"

namespace Velmora::Platform {

World& Component::GetWorld() const { return _owner->GetWorld(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _owner->ActiveInHierarchy() && IsAlive(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Called after the flag is stored, since Reconcile receives the component and not the new
    // value.
    GetWorld().Reconcile(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    // Only the object's activity counts here: a disabled component on an active object can still
    // start a routine.
    if (!_owner->ActiveInHierarchy() || !IsAlive()) {
        spdlog::warn("routine not started: '{}' is inactive", _owner->Name());
        return {};
    }
    World& world = GetWorld();
    const GameTime& time = world.Time();
    return world.Routines().Start(this, std::move(routine), time.Time(), time.FrameCount(),
                                  time.FixedStepCount());
}

void Component::StopRoutine(RoutineId id) { GetWorld().Routines().Stop(id); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(this); }

}  // namespace Velmora::Platform
