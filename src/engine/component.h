#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/routine.h"

namespace korvane {

class GameObject;
class JsonReader;
class SceneField;
class World;

// Behaviour attached to a GameObject. The world calls, in this order: Awake once when the
// object is first active, OnEnable each time it becomes active and enabled, Start once
// before its first Update, Update every logic step, OnDisable when it stops being active
// or enabled, OnDestroy at the end of the frame in which it was destroyed.
//
// Copies (templates, row templates) are made with Clone. A component that needs another
// object of its tree looks it up in Awake (Object().Find("Panel/Label")), so a copy finds
// the objects of its own copy.
class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *object_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool ActiveAndEnabled() const;
    // Start has run.
    bool Started() const { return started_; }

    virtual std::unique_ptr<Component> Clone() const = 0;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The fields it declared (engine/scene_fields.h), set from its template entry.
    void ReadSceneFields(const nlohmann::json& fields, JsonReader& reader);

protected:
    Component() = default;
    // A copy keeps the settings, not the lifecycle state or the owner; its declared
    // fields are listed by AdoptSceneFields.
    Component(const Component& other) : enabled_(other.enabled_) {}

    // Lists this copy's declared fields: the members at the original's offsets.
    void AdoptSceneFields(const Component& original);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override this is dropped from the per-step calls after
    // its first one.
    virtual void Update(float /*deltaTime*/) { updateIsEmpty_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class SceneField;
    friend class World;

    // Looks the declared parts up below the object; the world calls it before Awake.
    void ResolveSceneFields();

    std::vector<SceneField*> sceneFields_;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    bool updateIsEmpty_ = false;  // its Update is the empty one above
    bool startedRoutine_ = false;  // it has started routines: going away, it must stop them
};

// Gives a component its Clone from its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
        copy->AdoptSceneFields(*this);
        return copy;
    }

protected:
    using Base::Base;
};

}  // namespace korvane
