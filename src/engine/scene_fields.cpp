/*
 * Ties component fields to their JSON entry and to the objects they name. A field registers with
 * its owner when built, Read replaces its default path or value, and Resolve looks paths up below
 * the owner's object. Reading has to come first, as a resolved field is not looked up again on
 * use.
 */
#include "engine/scene_fields.h"

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/json_reader.h"
#include "engine/log.h"

namespace korvane {

SceneField::SceneField(Component* owner, const char* name) : owner_(owner), name_(name) {
    owner->sceneFields_.push_back(this);
}

void SceneField::ResolveIfNeeded() const {
    // Without an object yet, nothing is marked resolved, so the next use tries again.
    if (resolved_ || !owner_->object_) return;
    const_cast<SceneField*>(this)->Resolve(*owner_->object_);
}

namespace scene_fields_detail {

GameObject* FindPart(const GameObject& root, std::string_view field, const std::string& path, Need need) {
    // An empty path leaves the part out on purpose, so even a required one logs nothing.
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

void PathField::Read(const nlohmann::json& fields, JsonReader& reader) { reader.Read(fields, Name(), path_); }

void PartObjects::Read(const nlohmann::json& fields, JsonReader& reader) { reader.Read(fields, Name(), paths_); }

template <class T>
void Field<T>::Read(const nlohmann::json& fields, JsonReader& reader) {
    // Decided at compile time, so ReadWithin is not instantiated for strings and lists.
    if constexpr (std::is_arithmetic_v<T>)
        if (ranged_) {
            reader.ReadWithin(fields, Name(), low_, high_, value_);
            return;
        }
    reader.Read(fields, Name(), value_);
}

// A field of another kind needs its line here.
template class Field<int>;
template class Field<float>;
template class Field<bool>;
template class Field<std::string>;
template class Field<std::vector<std::string>>;

void PartObjects::LookUp(const GameObject& root) {
    refs_.clear();
    for (const std::string& path : paths_) {
        GameObject* found = scene_fields_detail::FindPart(root, Name(), path, need_);
        // A missing part still takes a slot, keeping refs_[i] in step with paths_[i].
        refs_.push_back(found ? found->Ref() : ObjectRef());
    }
}

}  // namespace korvane
