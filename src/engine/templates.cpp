/*
 * Turns JSON trees into template objects under a hidden root and copies them on request. Build
 * makes one object per node, from a copy of the template it names or from an empty child, then
 * applies its fields and components and calls itself for the children. A named template goes
 * through Get, which may have to build another file first, so Build and Get can nest. Finished
 * roots are kept by path in loaded_, which Get and both forms of Define share.
 */
#include "engine/templates.h"

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/world.h"

namespace korvane {
namespace {

// Objects nested deeper than this, counting those of the templates a node copies, are
// refused; no screen of ours comes near it.
constexpr int kMaxObjectDepth = 32;

// How deep the Build calls under way are.
class DepthGuard {
public:
    DepthGuard() { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    // The outermost Build counts as 1, so 32 levels pass and the 33rd is refused.
    bool TooDeep() const { return depth_ > kMaxObjectDepth; }

private:
    // Being static, the count runs on through Get into the templates a node names, so depth adds
    // up across files.
    static inline int depth_ = 0;
};

// A list of one or three numbers is reported and gives the fallback, as does a field that Read
// cannot supply, so the caller's value survives either way.
Vec2 ReadVec2Or(const nlohmann::json& node, std::string_view field, Vec2 fallback, JsonReader& reader) {
    std::vector<float> values;
    if (!reader.Read(node, field, values)) return fallback;
    if (values.size() != 2) {
        reader.Fail("field \"" + std::string(field) + "\" must hold two numbers");
        return fallback;
    }
    return {values[0], values[1]};
}

}  // namespace

Templates::Templates(World& world) : world_(world), holder_(&world.CreateHiddenRoot("Templates")) {}

Templates::~Templates() = default;

std::map<std::string, Templates::ComponentMaker, std::less<>>& Templates::Makers() {
    // Made on first use, so registering works even while other files' static objects are still
    // being set up.
    static std::map<std::string, ComponentMaker, std::less<>> makers;
    return makers;
}

// Registering a type name again replaces its maker.
void Templates::Register(std::string type, ComponentMaker maker) { Makers()[std::move(type)] = std::move(maker); }

GameObject& Templates::Build(const nlohmann::json& node, GameObject& parent, JsonReader& reader) {
    // Components wake once their fields are read and the whole tree is there.
    World::BuildScope scope(parent.GetWorld());
    const DepthGuard depth;
    std::string name = "GameObject";
    reader.Read(node, "name", name);
    // This stands before the template lookup and the children, the two places where Build can nest
    // further.
    if (depth.TooDeep()) {
        reader.Fail("\"" + name + "\" is nested deeper than " + std::to_string(kMaxObjectDepth) +
                    " objects; an empty object stands in");
        return parent.CreateChild(name);
    }
    std::string templatePath;
    reader.Read(node, "template", templatePath);
    // This may build the named template first, under holder_ and not under parent.
    const GameObject* source = templatePath.empty() ? nullptr : parent.GetWorld().GetTemplates().Get(templatePath);
    if (!templatePath.empty() && !source)
        reader.Fail("\"" + name + "\" names the template \"" + templatePath + "\", which cannot be built; an empty object stands in");
    // A copy of another template keeps its own placement and name unless the node gives them.
    GameObject& object = source ? source->Instantiate(&parent) : parent.CreateChild(name);
    // Checked only once the object exists, because Build returns a reference and needs one to give
    // even for a bad node.
    if (!reader.ExpectObject(node, "object \"" + name + "\"")) return object;
    // Asks the node itself, since name holds "GameObject" when none was given and would overwrite
    // the copied name.
    if (source && node.contains("name")) object.SetName(name);

    bool active = object.ActiveSelf();
    reader.Read(node, "active", active);
    object.SetActive(active);
    std::string tag;
    if (reader.Read(node, "tag", tag)) object.SetTag(tag);
    // Starting from the object's own placement lets a node give just "position" and keep the scale
    // and rotation of the template it copies.
    Transform placement = object.transform;
    placement.localPosition = ReadVec2Or(node, "position", placement.localPosition, reader);
    placement.localScale = ReadVec2Or(node, "scale", placement.localScale, reader);
    reader.Read(node, "rotation", placement.localRotation);
    object.SetLocalPlacement(placement);

    if (auto components = node.find("components"); components != node.end() &&
                                                  reader.ExpectArray(*components, name + ".components")) {
        for (const auto& fields : *components) {
            std::string type;
            if (!reader.Read(fields, "type", type)) {
                reader.Fail("a component of \"" + name + "\" has no \"type\"");
                // Only this component is left out; the rest of the list and the children are still
                // built.
                continue;
            }
            const auto maker = Makers().find(type);
            if (maker == Makers().end()) {
                reader.Fail("unknown component type \"" + type + "\" on \"" + name + "\"");
                continue;
            }
            // The maker gets the component's whole entry and the same reader.
            maker->second(object, fields, reader);
        }
    }
    if (auto children = node.find("children"); children != node.end() &&
                                              reader.ExpectArray(*children, name + ".children")) {
        for (const auto& child : *children) Build(child, object, reader);
    }
    return object;
}

GameObject& Templates::Define(std::string path, const std::function<void(GameObject&)>& build) {
    if (auto old = loaded_.find(path); old != loaded_.end()) old->second->Destroy();
    World::BuildScope scope(world_);
    GameObject& root = holder_->CreateChild(path);
    build(root);
    loaded_[std::move(path)] = &root;
    return root;
}

// The source text stands where Get passes the file's path to the reader.
GameObject& Templates::Define(std::string path, const nlohmann::json& tree, std::string_view source) {
    if (auto old = loaded_.find(path); old != loaded_.end()) old->second->Destroy();
    JsonReader reader{std::string(source)};
    World::BuildScope scope(world_);
    GameObject& root = Build(tree, *holder_, reader);
    loaded_[std::move(path)] = &root;
    return root;
}

const GameObject* Templates::Get(std::string_view path) {
    // Looking here first means that a defined template needs no content and comes before a file of
    // the same path.
    if (auto found = loaded_.find(path); found != loaded_.end()) return found->second;
    Content* content = world_.GetContent();
    if (!content) {
        Log::Error(std::string(LogMarker::Dev) + " no content to load template \"" + std::string(path) + "\" from");
        return nullptr;
    }
    // If A names B and B names A, the second request for A arrives while A is still in building_.
    // The null returned makes Build put an empty object there, which ends the recursion.
    if (building_.contains(path)) {
        Log::Error(std::string(LogMarker::DesignerContent) + " template \"" + std::string(path) + "\" contains itself");
        return nullptr;
    }
    const auto json = content->ReadShared(path);
    // A failed read is not remembered, so the next request for this path tries again.
    if (!json) return nullptr;
    JsonReader reader(content->FileOf(path).string());
    World::BuildScope scope(world_);
    building_.insert(std::string(path));
    GameObject& root = Build(*json, *holder_, reader);
    building_.erase(std::string(path));
    // Stored only when complete; until then building_ is what marks the path as under way.
    loaded_[std::string(path)] = &root;
    return &root;
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
    const GameObject* source = Get(path);
    // Gives null when the template cannot be had, so callers must check the result.
    return source ? &source->Instantiate(parent) : nullptr;
}

}  // namespace korvane
