#pragma once

#include <memory>

namespace korvane {

class GameObject;

// A weak reference to a GameObject: Get() is null once the object has been destroyed.
// Callbacks that may arrive late (videos, network) hold these instead of raw pointers.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const std::shared_ptr<GameObject*>& token) : token_(token) {}

    GameObject* Get() const {
        auto token = token_.lock();
        return token ? *token : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::weak_ptr<GameObject*> token_;
};

// A weak reference to a component, valid while its object lives.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(ObjectRef object, T* component) : object_(object), component_(component) {}

    T* Get() const { return object_.Get() ? component_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

}  // namespace korvane
