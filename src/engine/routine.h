#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace korvane {

// Wait conditions a routine can co_await.
struct WaitSeconds {
    float seconds;
};
// Seconds of real time, unaffected by the world's time scale.
struct WaitRealSeconds {
    float seconds;
};
struct WaitFrame {};

// Work spread over frames, written as a coroutine:
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5f}; } }
// Started through a component (StartRoutine) or the scheduler; it runs at once up to its
// first wait. A routine may co_await another Routine, which then runs to its end first.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, RealSeconds, Frame, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double remaining = 0.0;
        Handle child;
        Handle parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w) {
            wait = WaitKind::Seconds;
            remaining = static_cast<double>(w.seconds);
            return {};
        }
        std::suspend_always await_transform(WaitRealSeconds w) {
            wait = WaitKind::RealSeconds;
            remaining = static_cast<double>(w.seconds);
            return {};
        }
        std::suspend_always await_transform(WaitFrame) {
            wait = WaitKind::Frame;
            return {};
        }
        std::suspend_always await_transform(Routine&& nested) {
            wait = WaitKind::Child;
            child = nested.Release();
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace korvane
