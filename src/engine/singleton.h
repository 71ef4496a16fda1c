#pragma once

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace korvane {

// Base of run-long managers: one component of type T that survives scene changes.
// T names itself with `static constexpr std::string_view kTypeName`. A T that overrides
// Awake or OnDestroy calls these first.
template <class T>
class Singleton : public ComponentOf<T> {
public:
    // The registered T; otherwise one found in the open scenes; otherwise a new object
    // named after T holding a new T.
    static T& Instance() {
        if (T* registered = Registered()) return *registered;
        World& world = *World::Current();
        T* found = world.FindComponent<T>();
        if (!found) found = &world.CreateObject(std::string(T::kTypeName)).template AddComponent<T>();
        Adopt(*found);
        return *found;
    }
    static T* InstanceIfExists() { return Registered(); }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (Registered() && Registered() != self) {
            this->Object().Destroy();
            return;
        }
        Adopt(*self);
    }
    void OnDestroy() override {
        if (Registered() == static_cast<T*>(this)) Registered() = nullptr;
    }

private:
    static void Adopt(T& instance) {
        Registered() = &instance;
        instance.GetWorld().DontDestroyOnLoad(instance.Object());
    }
    static T*& Registered() {
        static T* registered = nullptr;
        return registered;
    }
};

}  // namespace korvane
