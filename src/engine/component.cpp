#include "engine/component.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_fields.h"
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

// Routines belong to the component's active stay: they stop when it is disabled or its
// object deactivated, and one asked for while it is not active does not start. (A
// component of a tree being built may start one before it wakes.)
RoutineHandle Component::StartRoutine(Routine routine) {
    if (!enabled_ || destroyed_ || !object_->ActiveInHierarchy()) {
        Log::Warning(std::string(LogMarker::Dev) + " a routine was not started: its component on " + object_->Path() +
                     " is not active");
        return {};
    }
    startedRoutine_ = true;
    return GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(this); }

void Component::ReadSceneFields(const nlohmann::json& fields, JsonReader& reader) {
    for (SceneField* field : sceneFields_) field->Read(fields, reader);
}

void Component::ResolveSceneFields() {
    for (SceneField* field : sceneFields_) field->Resolve(*object_);
}

void Component::AdoptSceneFields(const Component& original) {
    sceneFields_.clear();
    const auto* from = reinterpret_cast<const char*>(&original);
    auto* to = reinterpret_cast<char*>(this);
    for (const SceneField* field : original.sceneFields_) {
        auto* copy = reinterpret_cast<SceneField*>(to + (reinterpret_cast<const char*>(field) - from));
        copy->owner_ = this;
        copy->resolved_ = false;
        sceneFields_.push_back(copy);
    }
}

}  // namespace korvane
