// Timed routines: coroutines that run in steps across frames, waiting seconds of the frame clock.
//
//   Routine LoadNextPuzzleCo(float wait) { ...; co_await Wait(wait); ... }
//   StartRoutine(LoadNextPuzzleCo(0.6f));   // first step runs inside this call
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/coroutine_compat.h"

namespace qv {

class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        double resumeAt = 0;  // clock time at which the routine's wait is over
        std::int64_t waitedInFrame = -1;  // a wait ends in a later frame than the one it began in

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    Handle handle_ = nullptr;
};

// Suspends the routine until `seconds` of the frame clock have passed; it resumes in the first frame
// whose time has reached the start plus `seconds`, and never in the frame in which it began to wait.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Identifies a running routine so that its owner can stop it; 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace qv
