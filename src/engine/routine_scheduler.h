#pragma once

#include <deque>

#include "engine/routine.h"

namespace korvane {

class Component;

// Runs routines once per logic step, after the components' updates. A routine never
// resumes twice in one step, so WaitFrame and the shortest WaitSeconds both resume on a
// later step than the one that started or last resumed it.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; owner may be null for free routines.
    RoutineHandle Start(const Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    // Opens a new logic step; called before the step's component updates, so routines
    // started from then on belong to it and the ones started between steps do not.
    void BeginStep() { ++step_; }
    void Update(float deltaTime, float realDeltaTime);

private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        Routine::Handle top;
        Routine::Handle leaf;  // innermost routine being waited on
        std::uint64_t lastStep;
        bool stopped;
        bool running;  // its code is on the stack, maybe under a routine it started
    };
    // Resumes the entry until it waits or ends; returns false when it has ended.
    bool Run(Entry& entry);
    void DestroyChain(Entry& entry);
    // Drops the stopped entries, once no routine's code is running.
    void Compact();

    std::deque<Entry> entries_;
    std::uint64_t nextId_ = 0;
    std::uint64_t step_ = 0;
    std::uint64_t executingId_ = 0;  // the routine whose code is running now
    bool updating_ = false;
    bool compactDue_ = false;  // an entry was stopped since the last Compact
};

}  // namespace korvane
