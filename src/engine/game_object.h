#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/vec2.h"

namespace korvane {

class Scene;
class World;

// Local placement relative to the parent; rotation in degrees, counter-clockwise.
struct Transform {
    Vec2 localPosition;
    float localRotation = 0.0f;
    Vec2 localScale{1.0f, 1.0f};
};

// Where an object stands in the world: its parents' placements applied to its own.
struct WorldPlacement {
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

// A node of the object tree: a name, an active flag, a transform, a tag and components.
// Children are owned by their parent, roots by their scene. Destroy() is deferred to the
// end of the frame.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& GetWorld() const { return *world_; }
    Scene* GetScene() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // "Canvas/Popups/PopupWin"
    std::string Path() const;
    ObjectRef Ref() const { return ObjectRef(self_); }

    // Tree.
    GameObject* Parent() const { return parent_; }
    // The top of this object's tree (itself for a root).
    GameObject& Root();
    const GameObject& Root() const;
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject& Child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    GameObject& CreateChild(std::string name);
    // Moves this object under newParent (nullptr: a root of its scene). With
    // keepWorldPlacement the world position, rotation and scale stay as they were.
    void SetParent(GameObject* newParent, bool keepWorldPlacement = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsDescendantOf(const GameObject& ancestor) const;
    // Relative path of names below this object, inactive objects included.
    GameObject* Find(std::string_view path) const;
    // First active object of that name in this subtree, this object included.
    GameObject* FindActiveByName(std::string_view name);

    // Active state.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Placement. The local placement is read here and set through the setters, which
    // keep the world placement (worked out when asked, then kept) in step for this
    // object and everything below it.
    const Transform& transform = local_;
    void SetLocalPosition(Vec2 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 scale);
    void SetLocalPlacement(const Transform& placement);
    const WorldPlacement& Placement() const { return placementStale_ ? WorkOutPlacement() : placement_; }
    Vec2 WorldPosition() const { return Placement().position; }
    void SetWorldPosition(Vec2 position);
    float WorldRotation() const { return Placement().rotation; }
    Vec2 WorldScale() const { return Placement().scale; }
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    // Grows whenever the world placement may have changed: a local placement here or
    // above was set, or the object moved to another parent.
    std::uint32_t PlacementVersion() const { return placementVersion_; }

    // Components.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Lifetime.
    void Destroy();
    bool IsDestroyed() const { return destroyPending_; }

    // A deep copy (components cloned) placed under parent, or as a root of the active
    // scene when parent is null.
    GameObject& Instantiate(GameObject* parent) const;

private:
    friend class World;
    friend class Scene;

    Component& Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    void MarkActiveInHierarchy(bool parentActive, std::vector<ObjectRef>& changed);
    void MarkDestroyPending();
    // This object's world placement and those below it are to be worked out again.
    void PlacementChanged();
    const WorldPlacement& WorkOutPlacement() const;
    std::unique_ptr<GameObject> DetachFromOwner();
    std::vector<std::unique_ptr<GameObject>>& OwnerList() const;
    void CopyInto(GameObject& copy) const;

    World* world_;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    Transform local_;
    // Worked out from the parent's when asked after a change; below a stale object every
    // object is stale too.
    mutable WorldPlacement placement_;
    mutable bool placementStale_ = true;
    std::uint32_t placementVersion_ = 0;
    GameObject* parent_ = nullptr;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<GameObject*> self_;
};

}  // namespace korvane
