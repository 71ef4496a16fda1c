/*
 * Drives coroutines across logic steps. Start runs a routine at once to its first wait; Update
 * then counts down the waits and hands due entries to Run, which resumes the innermost routine of
 * a nested chain. Stopping an entry whose code is on the stack only marks it, and Compact erases
 * marked entries once neither Update nor a routine is running. BeginStep has to come before each
 * Update, since an entry already run in the current step is skipped.
 */
#include "engine/routine_scheduler.h"

#include <algorithm>

namespace korvane {
namespace {
// WaitSeconds resumes once the time is used up, allowing for float drift of 1/60 steps.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) DestroyChain(entry);
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    const Routine::Handle handle = routine.Release();
    entries_.push_back(Entry{++nextId_, owner, handle, handle, step_, false, false});
    const std::uint64_t id = nextId_;
    // The deque keeps the entry in place while its first run starts other routines.
    Entry& entry = entries_.back();
    // False means the routine ended or was stopped during its first run, so the caller gets the
    // empty handle.
    if (!Run(entry)) {
        DestroyChain(entry);
        Compact();
        return {};
    }
    return RoutineHandle{id};
}

bool RoutineScheduler::Run(Entry& entry) {
    entry.lastStep = step_;
    // Runs nest when a routine starts another, so the outer id is put back afterwards. While it is
    // nonzero Compact erases nothing, which keeps the outer entry's reference valid.
    const std::uint64_t outer = std::exchange(executingId_, entry.id);
    entry.running = true;
    bool alive = true;
    while (true) {
        Routine::Handle leaf = entry.leaf;
        leaf.promise().wait = Routine::WaitKind::None;
        leaf.resume();
        // An error in a nested routine is not passed to the routine awaiting it: the whole chain
        // is marked stopped, its frames are left to Compact, and the error goes to the caller of
        // Start or Update.
        if (auto error = leaf.promise().error) {
            entry.running = false;
            executingId_ = outer;
            entry.stopped = true;
            compactDue_ = true;
            std::rethrow_exception(error);
        }
        if (entry.stopped) {
            alive = false;
            break;
        }
        if (leaf.done()) {
            const Routine::Handle parent = leaf.promise().parent;
            if (!parent) {
                alive = false;
                break;
            }
            // The finished child's frame goes, then its parent resumes in the same step.
            leaf.destroy();
            parent.promise().child = {};
            entry.leaf = parent;
            continue;
        }
        if (leaf.promise().wait == Routine::WaitKind::Child) {
            const Routine::Handle child = leaf.promise().child;
            child.promise().parent = leaf;
            entry.leaf = child;
            continue;
        }
        break;
    }
    entry.running = false;
    executingId_ = outer;
    return alive;
}

// Destroys from the leaf outwards, reading each parent before the frame that holds it is gone.
void RoutineScheduler::DestroyChain(Entry& entry) {
    for (Routine::Handle h = entry.leaf; h;) {
        const Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
    entry.top = entry.leaf = {};
    entry.stopped = true;
    compactDue_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Entries stay in starting order, so their ids rise.
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), handle.id,
                                     [](const Entry& entry, std::uint64_t id) { return entry.id < id; });
    if (at != entries_.end() && at->id == handle.id && !at->stopped) {
        at->stopped = true;
        compactDue_ = true;
        // A routine stopping itself (or its starter) is torn down once its code has returned.
        if (!at->running) DestroyChain(*at);
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& entry : entries_) {
        if (entry.owner != owner || entry.stopped) continue;
        entry.stopped = true;
        compactDue_ = true;
        if (!entry.running) DestroyChain(entry);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Update(float deltaTime, float realDeltaTime) {
    // A routine's exception passes through; the scheduler stays usable.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating{updating_};
    // Entries started during this loop lie past count and wait for a later step. Compact is held
    // off meanwhile, so the indexes stay good.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.stopped || entry.lastStep == step_) continue;
        auto& promise = entry.leaf.promise();
        if (promise.wait == Routine::WaitKind::Seconds) {
            // At 1/60 steps a wait of 0.05 goes to about 0.033, 0.017, then 0, and resumes on the
            // third update.
            promise.remaining -= static_cast<double>(deltaTime);
            if (promise.remaining > kTimeEpsilon) continue;
        } else if (promise.wait == Routine::WaitKind::RealSeconds) {
            promise.remaining -= static_cast<double>(realDeltaTime);
            if (promise.remaining > kTimeEpsilon) continue;
        }
        if (!Run(entry)) DestroyChain(entry);
    }
    // Cleared here because Compact returns early while it is set; the guard's destructor covers
    // the exception path.
    updating_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!compactDue_ || updating_ || executingId_ != 0) return;
    // A stopped entry still has its chain when its routine threw, as Run then left without
    // destroying it.
    for (auto& entry : entries_)
        if (entry.stopped && entry.leaf) DestroyChain(entry);
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
    compactDue_ = false;
}

}  // namespace korvane
