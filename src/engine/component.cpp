#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace korvane {

World& Component::GetWorld() const { return object_->GetWorld(); }

bool Component::ActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) GetWorld().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(this); }

}  // namespace korvane
