// platform/routine.h: timed routines as C++20 coroutines.
//
//   Routine Blink(Light& light) {
//       for (;;) { light.SetEnabled(!light.enabled()); co_await WaitForSeconds{0.5f}; }
//   }
//   RoutineHandle h = StartRoutine(Blink(light));
//
// A routine runs on a host component, synchronously up to its first wait. It resumes at the frame's resume
// points in start order, and ends when its body returns, when it is stopped, or when its host's object becomes
// inactive in the hierarchy or the host is destroyed (disabling only the component does not stop it). A stopped
// routine never resumes and its locals are destroyed. `co_await OtherRoutine()` starts a child on the same host
// and waits for it; `co_await handle` waits for a routine that is already running.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class Component;
class RoutineScheduler;
struct RoutineState;

struct NextFrame {};
struct WaitFrames { int count = 1; };
struct WaitForSeconds { float seconds = 0.0f; };           // game (scaled) time; never resumes at time scale 0
struct WaitForSecondsRealtime { float seconds = 0.0f; };   // real time since start-up, background included
// A predicate for WaitUntil / WaitWhile. g++ copies a brace-initialised temporary (an aggregate or a closure)
// of a co_await expression into the routine's frame bit by bit and then destroys both copies, so:
//  - the waits are not aggregates: `co_await WaitUntil{ready}` with a named std::function or lambda is safe;
//  - a closure written inside the co_await must not own anything (capture pointers, references or plain values);
//    one that holds a shared_ptr, a string or a std::function is refused at compile time: name it first,
//    `auto ready = [answer] { return answer->done; }; co_await WaitUntil{ready};`.
template <class F>
concept RoutinePredicate = std::is_invocable_r_v<bool, F&>;
template <class F>
concept RoutineOwningTemporary = !std::is_lvalue_reference_v<F> &&
    !std::is_trivially_destructible_v<std::remove_cvref_t<F>> &&
    !std::same_as<std::remove_cvref_t<F>, std::function<bool()>>;

struct RoutinePredicateWait {
    template <RoutinePredicate F>
    explicit RoutinePredicateWait(F&& test) : predicate(std::forward<F>(test)) {}
    template <RoutinePredicate F>
        requires RoutineOwningTemporary<F>
    explicit RoutinePredicateWait(F&&) = delete;
    std::function<bool()> predicate;
};
struct WaitUntil : RoutinePredicateWait {   // tested once per frame, first in the next frame
    using RoutinePredicateWait::RoutinePredicateWait;
};
struct WaitWhile : RoutinePredicateWait {
    using RoutinePredicateWait::RoutinePredicateWait;
};
struct WaitForEndOfFrame {};                                // after rendering, when the screen can be read back
struct WaitForFixedUpdate {};                               // right after the next physics step's hooks

enum class WaitKind : std::uint8_t {
    None, NextFrame, Frames, ScaledSeconds, RealSeconds, Until, While, EndOfFrame, FixedStep, Routine
};

struct WaitSpec {
    WaitSpec() = default;
    explicit WaitSpec(WaitKind waitKind) : kind(waitKind) {}
    WaitKind kind = WaitKind::None;
    std::int64_t frame = 0;    // frame count when the wait began, or the frame to reach
    double start = 0.0;        // clock value when the wait began
    double seconds = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> routine) : state(std::move(routine)) {}
    bool IsRunning() const;
    bool HasEnded() const { return !IsRunning(); }
    explicit operator bool() const { return state != nullptr; }
    const std::shared_ptr<RoutineState>& get() const { return state; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    std::shared_ptr<RoutineState> state;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        promise_type* promise;
        WaitSpec spec;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        std::shared_ptr<RoutineState> child;
        promise_type* promise;
        bool await_ready() const noexcept;
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {this, WaitSpec(WaitKind::NextFrame)}; }
        WaitAwaiter await_transform(WaitFrames w) { return Spec(WaitKind::Frames, w.count); }
        WaitAwaiter await_transform(WaitForSeconds w) { return Spec(WaitKind::ScaledSeconds, 0, w.seconds); }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) { return Spec(WaitKind::RealSeconds, 0, w.seconds); }
        WaitAwaiter await_transform(WaitUntil w) { return Predicate(WaitKind::Until, std::move(w.predicate)); }
        WaitAwaiter await_transform(WaitWhile w) { return Predicate(WaitKind::While, std::move(w.predicate)); }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return {this, WaitSpec(WaitKind::EndOfFrame)}; }
        WaitAwaiter await_transform(WaitForFixedUpdate) { return {this, WaitSpec(WaitKind::FixedStep)}; }
        ChildAwaiter await_transform(Routine child);
        ChildAwaiter await_transform(const RoutineHandle& other) { return {other.get(), this}; }
        // Any operation with isDone(): a scene load, an HTTP request, a pack request.
        template <class Op>
            requires requires(const Op& op) { { op.isDone() } -> std::convertible_to<bool>; }
        WaitAwaiter await_transform(std::shared_ptr<Op> operation)
        {
            return Predicate(WaitKind::Until, [operation] { return operation->isDone(); });
        }

    private:
        WaitAwaiter Spec(WaitKind kind, std::int64_t frames, double seconds = 0.0)
        {
            WaitSpec spec(kind);
            spec.frame = frames;
            spec.seconds = seconds;
            return {this, std::move(spec)};
        }
        WaitAwaiter Predicate(WaitKind kind, std::function<bool()> predicate)
        {
            WaitSpec spec(kind);
            spec.predicate = std::move(predicate);
            return {this, std::move(spec)};
        }
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine()
    {
        if (handle) handle.destroy();
    }
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// The state of one started routine; shared by its handle and the scheduler.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle coroutine;
    RoutineScheduler* scheduler = nullptr;
    Component* host = nullptr;
    std::uint64_t sequence = 0;
    WaitSpec wait;
    bool ended = false;
    bool running = false;
    bool stopRequested = false;
    std::vector<std::weak_ptr<RoutineState>> waiters;   // routines waiting for this one to end
};

inline bool RoutineHandle::IsRunning() const { return state && !state->ended; }
