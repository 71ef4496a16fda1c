#pragma once

#include <memory>

namespace korvane {

class GameObject;

// A weak reference to a GameObject: Get() is null once the object has been destroyed.
// Callbacks that may arrive late (videos, network) hold these instead of raw pointers.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const std::shared_ptr<GameObject*>& token) : token_(token), slot_(token.get()) {}

    // The game runs on one thread: a token not yet expired cannot go while its slot is
    // read, so no lock (two atomic updates) is needed.
    GameObject* Get() const { return token_.expired() ? nullptr : *slot_; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::weak_ptr<GameObject*> token_;
    GameObject* const* slot_ = nullptr;  // the token's value, valid while it lives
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
