#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/game_object.h"

namespace korvane {

class Component;
class GameObject;
class JsonReader;
class World;

// Object trees kept out of the open scenes and copied on demand. A template comes from a
// content file (an object tree in JSON, see docs/templates.md) or from code.
class Templates {
public:
    // Adds a component of a registered type to an object and reads its fields.
    using ComponentMaker = std::function<Component&(GameObject&, const nlohmann::json&, JsonReader&)>;

    explicit Templates(World& world);
    ~Templates();
    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;

    // Component types that template files may name. T has a default constructor; its
    // declared fields (engine/scene_fields.h) are read, then its own
    // void Read(const nlohmann::json&, JsonReader&) when it has one.
    template <class T>
    static void RegisterType(std::string type) {
        Register(std::move(type), [](GameObject& object, const nlohmann::json& fields, JsonReader& reader) -> Component& {
            T& component = object.template AddComponent<T>();
            component.ReadSceneFields(fields, reader);
            if constexpr (requires { component.Read(fields, reader); }) component.Read(fields, reader);
            return component;
        });
    }
    static void Register(std::string type, ComponentMaker maker);

    // A template built by code under the given path; replaces one of that path.
    GameObject& Define(std::string path, const std::function<void(GameObject&)>& build);
    // A template built from an object tree in JSON (as a content file holds it) under the
    // given path; replaces one of that path. source names it in log lines.
    GameObject& Define(std::string path, const nlohmann::json& tree, std::string_view source);
    // The template at path, loaded from content on first use; null (logged) if missing.
    const GameObject* Get(std::string_view path);
    // A copy of the template under parent (a root of the active scene when null).
    GameObject* Instantiate(std::string_view path, GameObject* parent);

    // Builds an object tree from JSON under parent; the tree's root is returned.
    static GameObject& Build(const nlohmann::json& node, GameObject& parent, JsonReader& reader);

private:
    static std::map<std::string, ComponentMaker, std::less<>>& Makers();

    World& world_;
    GameObject* holder_;
    std::map<std::string, GameObject*, std::less<>> loaded_;
    std::set<std::string, std::less<>> building_;  // files being read, to refuse cycles
};

}  // namespace korvane
