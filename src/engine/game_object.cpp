/*
 * Keeps a tree of owned objects and derives two things down it: world placement and the active
 * state. Placement is lazy: a setter marks the subtree stale, and the next read works it out from
 * the parent up. Active state is eager: the subtree's flags are updated first, then the world is
 * told about each object that changed. Moving, reordering and copying all work on the owning list,
 * which is the parent's children or the scene's roots. Destroy only marks the subtree and hands
 * its top to the world.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace korvane {
namespace {

// Setting a placement to what it is, to the bit, changes nothing.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
// Unlike ==, this tells 0.0 from -0.0 and takes a NaN as equal to the same NaN, so setting it
// again does not mark anything stale.
bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

}  // namespace

// self_ is a shared cell holding this object's address. Ref hands it out, and the destructor nulls
// it so that no holder reads a dead address.
GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), self_(std::make_shared<GameObject*>(this)) {}

// The explicit clears set the order: left to the language, members go in reverse order of
// declaration, which would destroy components_ before children_.
GameObject::~GameObject() {
    *self_ = nullptr;
    // Children first, then our components, so no child outlives what it may point at.
    children_.clear();
    components_.clear();
}

Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(*world_, std::move(name));
    child->parent_ = this;
    // A new child has activeSelf_ true, so its parent's state is its own. It is set directly, with
    // no change reported to the world.
    child->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    return *children_.back();
}

// Needs a parent or, for a root, a scene; an object with neither has no owning list.
std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken before the erase, which would otherwise delete this object. The caller
    // must store the result and update parent_ and scene_, which still name the old owner.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPlacement) {
    if (newParent == parent_ && (newParent || scene_)) return;
    // A cycle would make the walks up parent_ endless and leave the subtree owning itself.
    if (newParent == this || (newParent && newParent->IsDescendantOf(*this))) {
        Log::Error(std::string(LogMarker::Dev) + " cannot parent " + Path() + " under its own child");
        return;
    }
    // The world placement and the scene are read before the move, while the old parent links still
    // lead to them.
    const Vec2 position = WorldPosition();
    const float rotation = WorldRotation();
    const Vec2 scale = WorldScale();
    Scene* scene = GetScene();

    std::unique_ptr<GameObject> owned = DetachFromOwner();
    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(owned));
    } else {
        parent_ = nullptr;
        scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    if (keepWorldPlacement) {
        const float parentRotation = parent_ ? parent_->WorldRotation() : 0.0f;
        const Vec2 parentScale = parent_ ? parent_->WorldScale() : Vec2{1.0f, 1.0f};
        // World rotation 90 under a parent at 30 becomes local 60, and world scale 3 under scale 2
        // becomes 1.5. On an axis where the parent's scale is zero, the world scale is kept as the
        // local one.
        local_.localRotation = rotation - parentRotation;
        local_.localScale = {parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                             parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y};
        PlacementChanged();
        SetWorldPosition(position);
    }
    // Needed even when the local values stay the same, because the cached placement was worked out
    // from the old parent.
    PlacementChanged();
    // Comes last because it calls out to the world, which then finds the tree and placement
    // settled.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::SiblingIndex() const {
    const auto& list = OwnerList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = OwnerList();
    std::unique_ptr<GameObject> owned = DetachFromOwner();
    // The index applies to the list without this object: moving A to 2 in A B C D gives B C A D.
    // Clamping also lets SetAsLastSibling pass the full size, one past the last valid place.
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
    list.insert(list.begin() + at, std::move(owned));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(OwnerList().size())); }

GameObject& GameObject::Root() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return *root;
}

const GameObject& GameObject::Root() const { return const_cast<GameObject*>(this)->Root(); }

// Takes one name per call: "Popups/PopupWin" matches a child Popups, which then looks for
// "PopupWin". An empty path ends the search at this object. Objects waiting for destruction are
// passed over.
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return const_cast<GameObject*>(this);
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Siblings may share a name; try each until one holds the rest of the path.
    for (const auto& child : children_)
        if (child->name_ == part && !child->destroyPending_)
            if (GameObject* found = child->Find(rest)) return found;
    return nullptr;
}

GameObject* GameObject::FindActiveByName(std::string_view name) {
    // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
    // skipped.
    if (!activeInHierarchy_ || destroyPending_) return nullptr;
    if (name_ == name) return this;
    for (const auto& child : children_)
        if (GameObject* found = child->FindActiveByName(name)) return found;
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes here; it takes effect when the parent
    // becomes active.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// The whole subtree takes its new state first, then its components hear of it parents
// first: an OnEnable finds its children active already.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // Holds references, not pointers, because a callback may destroy objects still waiting in the
    // list.
    std::vector<ObjectRef> changed;
    MarkActiveInHierarchy(parentActive, changed);
    for (const ObjectRef& ref : changed)
        if (GameObject* object = ref.Get()) world_->OnActiveChanged(*object, object->activeInHierarchy_);
}

void GameObject::MarkActiveInHierarchy(bool parentActive, std::vector<ObjectRef>& changed) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this value alone from above, so if it is unchanged nothing below can
    // change either.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(Ref());
    for (const auto& child : children_) child->MarkActiveInHierarchy(now, changed);
}

void GameObject::SetLocalPosition(Vec2 position) {
    if (SameBits(position, local_.localPosition)) return;
    local_.localPosition = position;
    PlacementChanged();
}

void GameObject::SetLocalRotation(float degrees) {
    if (SameBits(degrees, local_.localRotation)) return;
    local_.localRotation = degrees;
    PlacementChanged();
}

void GameObject::SetLocalScale(Vec2 scale) {
    if (SameBits(scale, local_.localScale)) return;
    local_.localScale = scale;
    PlacementChanged();
}

// At most the first setter that changes something walks the subtree; the others find it already
// stale.
void GameObject::SetLocalPlacement(const Transform& placement) {
    SetLocalPosition(placement.localPosition);
    SetLocalRotation(placement.localRotation);
    SetLocalScale(placement.localScale);
}

// The early return relies on a stale object having only stale ones below it. WorkOutPlacement
// keeps that true by refreshing the parent before the child. Several changes between two reads
// therefore raise the version once.
void GameObject::PlacementChanged() {
    if (placementStale_) return;  // and so is everything below
    placementStale_ = true;
    ++placementVersion_;
    for (const auto& child : children_) child->PlacementChanged();
}

const WorldPlacement& GameObject::WorkOutPlacement() const {
    if (parent_) {
        const WorldPlacement& up = parent_->Placement();
        // With the parent at (10, 0), rotation 90 and scale 2, local (1, 0) scales to (2, 0),
        // turns to (0, 2) and lands at (10, 2).
        placement_.position = up.position + local_.localPosition.Scaled(up.scale).Rotated(up.rotation);
        placement_.rotation = local_.localRotation + up.rotation;
        placement_.scale = local_.localScale.Scaled(up.scale);
    } else {
        // Adding 0.0f turns a rotation of -0.0 into 0.0, as the sum with an unrotated parent does.
        placement_ = {local_.localPosition, local_.localRotation + 0.0f, local_.localScale};
    }
    placementStale_ = false;
    return placement_;
}

void GameObject::SetWorldPosition(Vec2 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
    return WorldPosition() + local.Scaled(WorldScale()).Rotated(WorldRotation());
}

// Undoes TransformPoint in reverse order: offset, rotation, scale. An axis with zero scale cannot
// be inverted and yields 0 instead of a division by zero.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    const Vec2 unrotated = (world - WorldPosition()).Rotated(-WorldRotation());
    const Vec2 scale = WorldScale();
    return {scale.x != 0.0f ? unrotated.x / scale.x : 0.0f, scale.y != 0.0f ? unrotated.y / scale.y : 0.0f};
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // Refers to the component itself, so it stays valid if the world's callback adds more
    // components and components_ reallocates.
    Component& added = *components_.back();
    world_->OnComponentAdded(added);
    return added;
}

void GameObject::MarkDestroyPending() {
    destroyPending_ = true;
    for (auto& child : children_) child->MarkDestroyPending();
}

void GameObject::Destroy() {
    if (destroyPending_) return;
    // Marks the whole subtree at once, so searches skip it while the objects still exist. A
    // repeated call stops at the check above and schedules nothing twice.
    MarkDestroyPending();
    world_->ScheduleDestroy(*this);
}

void GameObject::CopyInto(GameObject& copy) const {
    copy.tag_ = tag_;
    copy.SetLocalPlacement(local_);
    for (const auto& component : components_)
        if (!component->destroyed_) copy.Attach(component->Clone());
    for (const auto& child : children_) {
        if (child->destroyPending_) continue;
        GameObject& childCopy = copy.CreateChild(child->name_);
        childCopy.activeSelf_ = child->activeSelf_;
        // Flags are set before CopyInto attaches the child's components, so the world sees each
        // one added to an object already in its final active state.
        childCopy.activeInHierarchy_ = copy.activeInHierarchy_ && child->activeSelf_;
        child->CopyInto(childCopy);
    }
}

GameObject& GameObject::Instantiate(GameObject* parent) const {
    // Lives until the return, so the scope spans the whole copy, children and components included.
    World::BuildScope scope(*world_);
    GameObject& copy = parent ? parent->CreateChild(name_) : world_->CreateObject(name_);
    copy.activeSelf_ = activeSelf_;
    copy.activeInHierarchy_ = activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    CopyInto(copy);
    return copy;
}

}  // namespace korvane
