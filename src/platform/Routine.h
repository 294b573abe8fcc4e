#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Velmora::Platform {

enum class RoutineWait : std::uint8_t { None, NextFrame, Seconds, Condition, FixedStep };

// A routine: a C++20 coroutine started on a host component (Component::StartRoutine). Its first
// step runs inside the start call, up to its first wait; the world resumes it afterwards.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double resumeAt = 0.0;
        std::function<bool()> condition;
        std::exception_ptr error;
        // A routine this one awaits (co_await Child()); it runs in place of this one until done.
        std::coroutine_handle<promise_type> child;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (child) {
                child.destroy();
            }
        }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it inside the awaiting one: its first step at once, its waits as the
    // awaiting routine's own, and the awaiting routine goes on when it ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(Handle parent) {
        Handle child = Release();
        child.resume();
        if (child.promise().error) {
            parent.promise().error = child.promise().error;
            child.destroy();
            return true;  // the scheduler sees the error on the parent
        }
        if (child.done()) {
            child.destroy();
            return false;
        }
        parent.promise().child = child;
        return true;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

namespace Detail {
template <RoutineWait Kind>
struct SimpleWait {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = Kind;
        handle.promise().resumeAt = seconds;
    }
    void await_resume() const noexcept {}
};
struct ConditionWait {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) {
        handle.promise().wait = RoutineWait::Condition;
        handle.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};
}  // namespace Detail

// co_await NextFrame(): resume on the next frame.
inline Detail::SimpleWait<RoutineWait::NextFrame> NextFrame() { return {}; }
// co_await WaitSeconds(s): resume on the first frame at which s seconds of game time have passed.
inline Detail::SimpleWait<RoutineWait::Seconds> WaitSeconds(double seconds) { return {seconds}; }
// co_await NextFixedStep(): resume after the physics of the next fixed step.
inline Detail::SimpleWait<RoutineWait::FixedStep> NextFixedStep() { return {}; }
// co_await WaitUntil(f): resume on the first frame at which f() holds (at once if it already does).
inline Detail::ConditionWait WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

// Identifies a started routine, for stopping it.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace Velmora::Platform
