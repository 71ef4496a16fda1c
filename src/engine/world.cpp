/*
 * Drives the lifecycle of objects and components and the order of a logic step. A component is
 * queued or woken when it is added, started at a later step, updated from a flat list, and torn
 * down through a queue that is flushed at the end of the step. The lists hold raw component
 * pointers, so dead entries must be dropped from them before the objects are deleted. Lifecycle
 * calls may re-enter this code, which is why flags are set before the calls and queues are moved
 * out before they are walked.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/templates.h"

namespace korvane {
namespace {
World*& CurrentWorld() {
    static World* current = nullptr;
    return current;
}
}  // namespace

// The world that was current is remembered here so that the destructor can put it back. The
// templates are made in the body, once the scenes exist and this world is already the current one.
World::World()
    : active_(std::make_unique<Scene>("")),
      survivors_(std::make_unique<Scene>("DontDestroyOnLoad")),
      hidden_(std::make_unique<Scene>("Templates")),
      physics_(std::make_unique<PhysicsWorld>()),
      previousCurrent_(CurrentWorld()) {
    CurrentWorld() = this;
    templates_ = std::make_unique<Templates>(*this);
}

// All three scenes are torn down while every service is still alive, since OnDisable and OnDestroy
// run game code. The raw pointer lists are emptied before the scenes that own the components go.
World::~World() {
    for (Scene* scene : {active_.get(), survivors_.get(), hidden_.get()})
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) TearDown(*scene->roots_[i]);
    updateList_.clear();
    startQueue_.clear();
    wakeQueue_.clear();
    templates_.reset();
    active_.reset();
    survivors_.reset();
    hidden_.reset();
    if (CurrentWorld() == this) CurrentWorld() = previousCurrent_;
}

World* World::Current() { return CurrentWorld(); }

void World::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// Only one name is kept: a second call before the switch replaces the first.
void World::LoadScene(std::string name) {
    pendingScene_ = std::move(name);
    sceneQueued_ = true;
}

// The whole tree moves, because only a root is owned by a scene: passing a child takes its root
// and siblings along. A root already among the survivors is left alone.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object.Root();
    if (root->scene_ == survivors_.get()) return;
    std::unique_ptr<GameObject> owned = root->DetachFromOwner();
    root->scene_ = survivors_.get();
    survivors_->roots_.push_back(std::move(owned));
}

GameObject& World::CreateObject(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    object->scene_ = active_.get();
    active_->roots_.push_back(std::move(object));
    return *active_->roots_.back();
}

// The active flags are written directly, so no lifecycle call runs. Components added below stay
// asleep, because waking requires an object active in its hierarchy.
GameObject& World::CreateHiddenRoot(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    object->scene_ = hidden_.get();
    object->activeSelf_ = object->activeInHierarchy_ = false;
    hidden_->roots_.push_back(std::move(object));
    return *hidden_->roots_.back();
}

std::vector<const Scene*> World::OpenScenes() const { return {active_.get(), survivors_.get()}; }

GameObject* World::Find(std::string_view path) const {
    // "Canvas/Panel/Title" splits into the root name "Canvas" and the rest "Panel/Title"; a path
    // without a slash leaves the rest empty.
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Roots may share a name (two canvases); try each until one holds the rest of the path.
    for (const Scene* scene : OpenScenes())
        for (const auto& root : scene->Roots())
            if (root->Name() == rootName && !root->IsDestroyed())
                if (GameObject* found = root->Find(rest)) return found;
    return nullptr;
}

GameObject* World::FindActiveByName(std::string_view name) const {
    for (const Scene* scene : OpenScenes())
        for (std::size_t i = 0; i < scene->roots_.size(); ++i)
            if (GameObject* found = scene->roots_[i]->FindActiveByName(name)) return found;
    return nullptr;
}

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

// Scopes nest, and only the closing of the outermost one wakes the queue. By then the depth is 0,
// so a component that an Awake adds to an active object wakes at once instead of joining the
// queue.
World::BuildScope::~BuildScope() {
    if (--world_.buildDepth_ > 0) return;
    auto queue = std::move(world_.wakeQueue_);
    world_.wakeQueue_.clear();
    // A component can be queued twice, when added and again when its object is activated; the
    // awoken check ignores the second entry. One whose object is inactive is dropped here and
    // wakes later through OnActiveChanged.
    for (Component* c : queue)
        if (!c->destroyed_ && !c->awoken_ && c->object_->ActiveInHierarchy()) world_.Wake(*c);
}

void World::OnComponentAdded(Component& component) {
    if (buildDepth_ > 0)
        wakeQueue_.push_back(&component);
    else if (component.object_->ActiveInHierarchy())
        Wake(component);
}

// The awoken flag is set first, so an Awake that toggles its own object cannot wake the component
// twice. Joining the lists before Awake puts this component ahead of those its Awake adds.
void World::Wake(Component& c) {
    c.awoken_ = true;
    updateList_.push_back(&c);
    startQueue_.push_back(&c);
    c.ResolveSceneFields();
    c.Awake();
    // Checked after Awake because Awake may disable, deactivate or destroy the component, or may
    // already have caused OnEnable by toggling it.
    if (c.enabled_ && c.object_->ActiveInHierarchy() && !c.destroyed_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
}

// enableCalled_ records whether OnEnable is still unanswered, so OnEnable and OnDisable alternate
// however often the object is switched. A component that has not woken gets no OnDisable.
void World::OnActiveChanged(GameObject& object, bool nowActive) {
    // Index loop: a lifecycle call may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!c.awoken_) {
                // Inside a build scope it wakes with the rest of the tree.
                if (buildDepth_ == 0)
                    Wake(c);
                else
                    wakeQueue_.push_back(&c);
            } else if (c.enabled_ && !c.enableCalled_) {
                c.enableCalled_ = true;
                c.OnEnable();
            }
        } else if (c.enableCalled_) {
            c.enableCalled_ = false;
            c.OnDisable();
            StopRoutines(c);
        }
    }
}

void World::OnEnabledChanged(Component& c) {
    // A change made before waking needs no call now, since Wake reads the enabled flag itself.
    if (!c.awoken_ || c.destroyed_ || !c.object_->ActiveInHierarchy()) return;
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
        StopRoutines(c);
    }
}

void World::StopRoutines(const Component& c) {
    // Most components never start one; a search of every routine is then saved.
    if (c.startedRoutine_) routines_.StopAll(&c);
}

// Queues a reference rather than a pointer, so an object deleted before its turn comes resolves to
// null and is skipped.
void World::ScheduleDestroy(GameObject& object) { destroyQueue_.push_back(object.Ref()); }

// Parents go before children. A component already destroyed is skipped, so a subtree reached twice
// gets its calls once. OnDestroy goes only to components that have woken.
void World::TearDown(GameObject& object) {
    object.destroyPending_ = true;
    // Index loops: OnDisable and OnDestroy may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            c.OnDisable();
        }
        c.destroyed_ = true;
        StopRoutines(c);
        if (c.awoken_) c.OnDestroy();
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
}

void World::ForgetDestroyedComponents() {
    const auto gone = [](const Component* c) { return c->destroyed_; };
    std::erase_if(updateList_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(wakeQueue_, gone);
}

void World::FlushDestroyed() {
    // OnDestroy may destroy further objects; keep going until nothing is queued.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<GameObject*> doomed;
        for (const ObjectRef& ref : queue)
            if (GameObject* object = ref.Get()) {
                TearDown(*object);
                doomed.push_back(object);
            }
        // Must come after the teardown, which sets the destroyed flags, and before the deletion,
        // which would leave these pointers dangling.
        ForgetDestroyedComponents();
        // Delete outermost first; a doomed descendant goes with its ancestor.
        std::vector<ObjectRef> refs;
        // References are taken while all the doomed objects still exist. Detaching an ancestor
        // deletes its descendants too, and their references then give null.
        for (GameObject* object : doomed) refs.push_back(object->Ref());
        for (const ObjectRef& ref : refs)
            if (GameObject* object = ref.Get()) object->DetachFromOwner();
    }
}

void World::SwitchScene() {
    // Cleared before any game code runs, so a LoadScene made during the teardown or the build
    // stays queued for the next ApplyPendingChanges.
    sceneQueued_ = false;
    const std::string name = std::move(pendingScene_);
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        Log::Error(std::string(LogMarker::Dev) + " no scene named \"" + name + "\"; staying in \"" +
                   active_->Name() + "\"");
        return;
    }
    pointer_.CancelAll();
    // Index loop: OnDestroy may create objects, which then go with the old scene.
    for (std::size_t i = 0; i < active_->roots_.size(); ++i) TearDown(*active_->roots_[i]);
    ForgetDestroyedComponents();
    active_ = std::make_unique<Scene>(name);
    {
        // The inner block closes the scope before the event is raised, so listeners find the new
        // objects awake.
        BuildScope scope(*this);
        builder->second(*this);
    }
    onSceneLoaded.Raise(name);
}

void World::ApplyPendingChanges() {
    FlushDestroyed();
    if (sceneQueued_) {
        SwitchScene();
        // Runs again because the old scene's OnDestroy or the new scene's Awake may have queued
        // destructions.
        FlushDestroyed();
    }
}

void World::StartPending() {
    // Two buffers taking turns: the components still waiting (those of inactive objects)
    // go back every step without growing a new list each time.
    std::vector<Component*> pending = std::move(startSpare_);
    pending.swap(startQueue_);
    startQueue_.clear();
    // Start may wake new components; they join startQueue_, not this list, and so start in the
    // next step.
    for (Component* c : pending) {
        if (c->destroyed_ || c->started_) continue;
        // A disabled or inactive component keeps its place in the queue until it can start.
        if (!c->ActiveAndEnabled() || c->object_->IsDestroyed()) {
            startQueue_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    pending.clear();
    startSpare_ = std::move(pending);
}

void World::UpdateComponents() {
    // The count is fixed up front, so components added by an Update wait for the next step.
    const std::size_t count = updateList_.size();
    bool emptyUpdates = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        if (c->started_ && c->ActiveAndEnabled() && !c->object_->IsDestroyed()) {
            c->Update(deltaTime_);
            emptyUpdates |= c->updateIsEmpty_;
        }
    }
    // Index loop above: an Update may have added components; drop the ones with nothing to do.
    if (emptyUpdates) std::erase_if(updateList_, [](const Component* c) { return c->updateIsEmpty_; });
}

// With a time scale of 0.5, a step of 0.02 advances game time by 0.01, while routines and tweens
// also receive the real 0.02. Removals and scene switches come last, when no list is being walked.
void World::Step(float deltaTime) {
    realDeltaTime_ = deltaTime;
    deltaTime_ = deltaTime * timeScale_;
    time_ += static_cast<double>(deltaTime_);
    ++frame_;
    routines_.BeginStep();
    StartPending();
    UpdateComponents();
    physics_->Step(deltaTime_);
    routines_.Update(deltaTime_, realDeltaTime_);
    tweens_.Update(deltaTime_, realDeltaTime_);
    ApplyPendingChanges();
}

}  // namespace korvane
