/*
 * Runs coroutines on behalf of components and decides when each continues. Start runs a routine at
 * once up to its first wait; awaiting then records what it waits for through Arm or WaitFor. The
 * frame, end-of-frame and fixed-step passes resume those that are due, while a parent waiting on a
 * child is resumed by the child's Finish. Ended states stay in the list until Compact can remove
 * them.
 */
#include "platform/routine_scheduler.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/time.h"

void Routine::WaitAwaiter::await_suspend(Handle) noexcept
{
    promise->state->scheduler->Arm(*promise->state, std::move(spec));
}

bool Routine::ChildAwaiter::await_ready() const noexcept
{
    // A child that ended during its synchronous start must not suspend the parent, since its
    // Finish has already passed and would not wake anyone.
    return !child || child->ended;
}

void Routine::ChildAwaiter::await_suspend(Handle) noexcept
{
    promise->state->scheduler->WaitFor(*promise->state, child);
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child)
{
    // The child starts right here, on the parent's host, before the parent suspends.
    return {state->scheduler->StartChild(*state, std::move(child)), this};
}

RoutineScheduler::RoutineScheduler(const Time& clock, ErrorSink sink) : time(clock), onError(std::move(sink)) {}

RoutineScheduler::~RoutineScheduler()
{
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine)
{
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.Release();
    state->scheduler = this;
    state->host = &host;
    state->sequence = nextSequence++;
    // Must be set before Resume, because the awaiters reach the scheduler through this pointer.
    state->coroutine.promise().state = state.get();
    ++host.routineCount;
    routines.push_back(state);
    Resume(*state);   // runs synchronously up to its first wait
    return RoutineHandle(state);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartChild(RoutineState& parent, Routine child)
{
    return Start(*parent.host, std::move(child)).get();
}

void RoutineScheduler::WaitFor(RoutineState& waiter, std::shared_ptr<RoutineState> child)
{
    WaitSpec spec(WaitKind::Routine);
    spec.child = child;
    waiter.wait = std::move(spec);
    // Held weakly: the waiter already owns the child through its wait, and a strong pointer back
    // would form a cycle.
    child->waiters.push_back(waiter.weak_from_this());
}

void RoutineScheduler::Arm(RoutineState& state, WaitSpec spec)
{
    spec.start = spec.kind == WaitKind::RealSeconds ? time.realtimeSinceStartup() : time.time();
    if (spec.kind == WaitKind::Frames) {
        // Turns a count into the frame to resume in: 3 frames armed in frame 10 gives 13, and 0 is
        // raised to 1, giving 11.
        spec.frame = time.frameCount() + std::max<std::int64_t>(1, spec.frame);
    } else {
        spec.frame = time.frameCount();
    }
    state.wait = std::move(spec);
}

// Timed waits need a later frame as well as enough elapsed time. Armed at time 2.0 in frame 10, a
// wait of 0.5 seconds is due in the first frame after 10 whose time is at least 2.5. Predicates
// are not called before that later frame either.
bool RoutineScheduler::IsDue(const RoutineState& state) const
{
    const WaitSpec& wait = state.wait;
    const bool laterFrame = time.frameCount() > wait.frame;
    switch (wait.kind) {
    case WaitKind::NextFrame: return laterFrame;
    case WaitKind::Frames: return time.frameCount() >= wait.frame;
    case WaitKind::ScaledSeconds:
        return laterFrame && (wait.seconds <= 0.0 || time.time() - wait.start >= wait.seconds);
    case WaitKind::RealSeconds:
        return laterFrame && (wait.seconds <= 0.0 || time.realtimeSinceStartup() - wait.start >= wait.seconds);
    case WaitKind::Until: return laterFrame && wait.predicate();
    case WaitKind::While: return laterFrame && !wait.predicate();
    // Routine, EndOfFrame and FixedStep waits are not polled; they are woken by Finish or by their
    // own pass.
    default: return false;
    }
}

void RoutineScheduler::Resume(RoutineState& state)
{
    if (state.ended) return;
    // Clears the old wait first, since the coroutine may store a new one before resume returns.
    state.wait = WaitSpec{};
    state.running = true;
    ++resumeDepth;
    state.coroutine.resume();
    --resumeDepth;
    state.running = false;
    std::exception_ptr error = state.coroutine.promise().error;
    // A stop requested while the routine was running takes effect here, once it has suspended and
    // can be destroyed.
    if (error || state.coroutine.done() || state.stopRequested) {
        Finish(state);
        if (error && onError) onError(error, state.host);
    }
}

void RoutineScheduler::Finish(RoutineState& state)
{
    if (state.ended) return;
    // Set before the locals are destroyed, so a destructor that stops this routine again finds it
    // ended.
    state.ended = true;
    if (state.coroutine) {
        state.coroutine.destroy();   // a stopped routine's locals are destroyed here
        state.coroutine = {};
    }
    if (state.host) --state.host->routineCount;
    // Parents continue inside this call, whether the child completed, failed or was stopped. In
    // the first two cases they run before Resume reports any error.
    auto waiters = std::move(state.waiters);
    for (const auto& weak : waiters) {
        if (auto waiter = weak.lock()) {
            if (!waiter->ended && waiter->wait.kind == WaitKind::Routine) Resume(*waiter);
        }
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle)
{
    RoutineState* state = handle.get().get();
    if (!state || state->ended || state->scheduler != this) return;
    if (state->running) {
        // A coroutine frame must not be destroyed while it executes, so only the request is
        // recorded.
        state->stopRequested = true;   // it is on the stack; finished once it suspends
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(const Component& host)
{
    // The count kept by Start and Finish spares hosts without routines the scan.
    if (host.routineCount == 0) return;
    for (const auto& state : routines) {
        if (state->host != &host || state->ended) continue;
        if (state->running) {
            state->stopRequested = true;
        } else {
            Finish(*state);
        }
    }
}

void RoutineScheduler::StopEverything()
{
    for (const auto& state : routines) {
        if (!state->ended && !state->running) Finish(*state);
    }
    routines.clear();
}

void RoutineScheduler::ResumeKind(WaitKind kind)
{
    // New routines started during the pass wait for the next resume point.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines[i];
        if (state.ended || state.running) continue;
        // None stands for the frame pass, which asks IsDue; the other passes match the wait kind
        // directly.
        const bool due = kind == WaitKind::None ? IsDue(state) : state.wait.kind == kind;
        if (due) Resume(state);
    }
    Compact();
}

void RoutineScheduler::ResumeFrame()
{
    ResumeKind(WaitKind::None);
}

void RoutineScheduler::ResumeEndOfFrame()
{
    ResumeKind(WaitKind::EndOfFrame);
}

void RoutineScheduler::ResumeFixedStep()
{
    ResumeKind(WaitKind::FixedStep);
}

void RoutineScheduler::Compact()
{
    // Erasing during a resume would shift the entries that an outer ResumeKind loop still indexes
    // and could free a state in use.
    if (resumeDepth > 0) return;
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& state) { return state->ended; });
}
