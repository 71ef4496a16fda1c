#include "engine/scene_fields.h"

#include "engine/component.h"
#include "engine/log.h"

namespace korvane {

SceneField::SceneField(Component* owner, const char* name) : owner_(owner), name_(name) {
    owner->sceneFields_.push_back(this);
}

void SceneField::ResolveIfNeeded() const {
    if (resolved_ || !owner_->object_) return;
    const_cast<SceneField*>(this)->Resolve(*owner_->object_);
}

namespace scene_fields_detail {

GameObject* FindPart(const GameObject& root, std::string_view field, const std::string& path, Need need) {
    if (path.empty()) return nullptr;
    GameObject* found = root.Find(path);
    if (!found && need == Need::Required)
        Log::Warning(std::string(LogMarker::Dev) + " " + root.Path() + " has no " + std::string(field) + " at " + path);
    return found;
}

void ReportWrongKind(const GameObject& found, std::string_view field) {
    Log::Warning(std::string(LogMarker::Dev) + " " + found.Path() + " is not the kind of object " + std::string(field) +
                 " should be");
}

}  // namespace scene_fields_detail

void PartObjects::LookUp(const GameObject& root) {
    refs_.clear();
    for (const std::string& path : paths_) {
        GameObject* found = scene_fields_detail::FindPart(root, Name(), path, need_);
        refs_.push_back(found ? found->Ref() : ObjectRef());
    }
}

}  // namespace korvane
