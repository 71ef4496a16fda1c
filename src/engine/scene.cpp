#include "engine/scene.h"

#include "engine/game_object.h"

namespace korvane {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_)
        if (root->Name() == name && !root->IsDestroyed()) return root.get();
    return nullptr;
}

}  // namespace korvane
