#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/game_object.h"
#include "engine/object_ref.h"

namespace korvane {

class Component;
class JsonReader;

// A field of a component that template files set, declared once as a member:
//
//   Part<Text> _textGold{this, "textGold", "content/textGold"};
//   PartObject _effect{this, "effect", "content/effect", Need::Optional};
//   Field<float> speed{this, "speed", 2.0f};
//
// The template reader fills every declared field from the component's entry (a part takes
// a path, a value its own kind), and just before Awake each part is looked up below the
// component's object (or on first use, for a component used before it wakes: a tile
// filled as its popup is shown). A part that is not there logs one line unless it is
// optional, and then reads as empty. A copy of the component (Clone) has the same
// fields, its parts looked up again in the copy's own tree.
class SceneField {
public:
    virtual ~SceneField() = default;
    SceneField& operator=(const SceneField&) = delete;

    std::string_view Name() const { return name_; }
    virtual void Read(const nlohmann::json& fields, JsonReader& reader) = 0;
    // Looks the field up below root (its owner's object).
    void Resolve(const GameObject& root) {
        resolved_ = true;
        LookUp(root);
    }

protected:
    SceneField(Component* owner, const char* name);
    // Copied with its component, which then adopts it (Component::AdoptSceneFields).
    SceneField(const SceneField& other) : owner_(other.owner_), name_(other.name_) {}

    // Values have nothing to look up.
    virtual void LookUp(const GameObject& /*root*/) {}
    // Parts call it before answering: a component used before it wakes looks them up now.
    void ResolveIfNeeded() const;

private:
    friend class Component;

    Component* owner_;
    const char* name_;
    bool resolved_ = false;
};

// Whether a part's absence is worth a line.
enum class Need { Required, Optional };

namespace scene_fields_detail {
// The object at path below root; logs (once per wake) a required part that is missing.
GameObject* FindPart(const GameObject& root, std::string_view field, const std::string& path, Need need);
// Logs a part found that lacks the component the field wants.
void ReportWrongKind(const GameObject& found, std::string_view field);
}  // namespace scene_fields_detail

// Path-valued fields: the template may move the part or, with "", leave it out.
class PathField : public SceneField {
public:
    const std::string& Path() const { return path_; }
    void Read(const nlohmann::json& fields, JsonReader& reader) override;

protected:
    PathField(Component* owner, const char* name, std::string path, Need need)
        : SceneField(owner, name), path_(std::move(path)), need_(need) {}
    GameObject* Find(const GameObject& root) const {
        return scene_fields_detail::FindPart(root, Name(), path_, need_);
    }

private:
    std::string path_;
    Need need_;
};

// An object below the component's object.
class PartObject : public PathField {
public:
    PartObject(Component* owner, const char* name, std::string path, Need need = Need::Required)
        : PathField(owner, name, std::move(path), need) {}
    // A copy finds its own object when it wakes.
    PartObject(const PartObject& other) : PathField(other) {}

    GameObject* Get() const {
        ResolveIfNeeded();
        return ref_.Get();
    }
    GameObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const ObjectRef& Ref() const {
        ResolveIfNeeded();
        return ref_;
    }
    // Shows or hides the object when it is there.
    void SetActive(bool active) const {
        if (GameObject* object = Get()) object->SetActive(active);
    }

private:
    void LookUp(const GameObject& root) override {
        GameObject* found = Find(root);
        ref_ = found ? found->Ref() : ObjectRef();
    }

    ObjectRef ref_;
};

// A component of type T on an object below the component's object. The object is found
// when the owner wakes, its T on first use (so T need not be complete where the part is
// declared).
template <class T>
class Part : public PathField {
public:
    Part(Component* owner, const char* name, std::string path, Need need = Need::Required)
        : PathField(owner, name, std::move(path), need) {}
    Part(const Part& other) : PathField(other) {}

    T* Get() const {
        ResolveIfNeeded();
        if (!bound_) Bind();
        return ref_.Get();
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const ComponentRef<T>& Ref() const {
        Get();
        return ref_;
    }
    // The part's object, or null when the part is missing.
    GameObject* Object() const { return Get() ? object_.Get() : nullptr; }
    void SetActive(bool active) const {
        if (GameObject* object = Object()) object->SetActive(active);
    }

private:
    void LookUp(const GameObject& root) override {
        GameObject* found = Find(root);
        object_ = found ? found->Ref() : ObjectRef();
        ref_ = {};
        bound_ = false;
    }

    void Bind() const {
        bound_ = true;
        GameObject* object = object_.Get();
        if (!object) return;
        if (T* component = object->template GetComponent<T>())
            ref_ = ComponentRef<T>(object_, component);
        else
            scene_fields_detail::ReportWrongKind(*object, Name());
    }

    ObjectRef object_;
    mutable ComponentRef<T> ref_;
    mutable bool bound_ = false;
};

// Objects at a list of paths below the component's object, in order; a missing one is an
// empty reference in its place.
class PartObjects : public SceneField {
public:
    PartObjects(Component* owner, const char* name, std::vector<std::string> paths, Need need = Need::Required)
        : SceneField(owner, name), paths_(std::move(paths)), need_(need) {}
    PartObjects(const PartObjects& other) : SceneField(other), paths_(other.paths_), need_(other.need_) {}

    const std::vector<ObjectRef>& Refs() const {
        ResolveIfNeeded();
        return refs_;
    }
    std::size_t size() const { return Refs().size(); }
    GameObject* operator[](std::size_t i) const { return i < Refs().size() ? refs_[i].Get() : nullptr; }
    const std::vector<std::string>& Paths() const { return paths_; }

    void Read(const nlohmann::json& fields, JsonReader& reader) override;

private:
    void LookUp(const GameObject& root) override;

    std::vector<std::string> paths_;
    Need need_;
    std::vector<ObjectRef> refs_;
};

// A value the template sets (a number, a flag, a text, a sprite name, a list); out of its
// range, when one is given, it is refused with a line and keeps its default.
template <class T>
class Field : public SceneField {
public:
    Field(Component* owner, const char* name, T value) : SceneField(owner, name), value_(std::move(value)) {}
    Field(Component* owner, const char* name, T value, T low, T high)
        requires std::is_arithmetic_v<T>
        : SceneField(owner, name), value_(std::move(value)), low_(low), high_(high), ranged_(true) {}

    const T& Get() const { return value_; }
    operator const T&() const { return value_; }
    const T* operator->() const { return &value_; }
    Field& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

    // Defined once, in scene_fields.cpp, for the kinds below: the JSON reading stays out of
    // every file that declares a field.
    void Read(const nlohmann::json& fields, JsonReader& reader) override;

private:
    T value_;
    T low_{};
    T high_{};
    bool ranged_ = false;
};

extern template class Field<int>;
extern template class Field<float>;
extern template class Field<bool>;
extern template class Field<std::string>;
extern template class Field<std::vector<std::string>>;

}  // namespace korvane
