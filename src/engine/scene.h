#pragma once

#include <memory>
#include <string>
#include <vector>

namespace korvane {

class GameObject;

// A named set of root objects. The world keeps the open scene, the scene of objects that
// survive scene changes, and a hidden one holding loaded templates.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

private:
    friend class GameObject;
    friend class World;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace korvane
