#pragma once

#include <string_view>

#include "engine/game_object.h"
#include "engine/object_ref.h"

namespace korvane {

// Weak references to what lies at a path below root: empty when nothing is there (or it
// has no T), so components can look their parts up once and check them when used.
inline ObjectRef FindRef(const GameObject& root, std::string_view path) {
    GameObject* found = root.Find(path);
    return found ? found->Ref() : ObjectRef();
}

// Shows or hides what the reference still holds.
inline void SetShown(const ObjectRef& ref, bool shown) {
    if (GameObject* object = ref.Get()) object->SetActive(shown);
}

template <class T>
ComponentRef<T> FindComponentRef(const GameObject& root, std::string_view path) {
    GameObject* found = root.Find(path);
    T* component = found ? found->GetComponent<T>() : nullptr;
    return component ? ComponentRef<T>(found->Ref(), component) : ComponentRef<T>();
}

}  // namespace korvane
