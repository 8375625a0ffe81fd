// platform/routine_scheduler.h: where started routines wait, and the resume points of the frame.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/routine.h"

class Time;

class RoutineScheduler {
public:
    using ErrorSink = std::function<void(const std::exception_ptr& error, Component* host)>;

    RoutineScheduler(const Time& time, ErrorSink onError);
    ~RoutineScheduler();

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& host);
    void StopEverything();

    // Frame waits, seconds, real seconds and predicates; once per frame after the every-frame hooks.
    void ResumeFrame();
    void ResumeEndOfFrame();
    void ResumeFixedStep();
    std::size_t Count() const { return routines.size(); }

    // Used by the awaiters of routine.h.
    void Arm(RoutineState& state, WaitSpec spec);
    std::shared_ptr<RoutineState> StartChild(RoutineState& parent, Routine child);
    void WaitFor(RoutineState& waiter, std::shared_ptr<RoutineState> child);

private:
    bool IsDue(const RoutineState& state) const;
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void ResumeKind(WaitKind kind);
    void Compact();

    const Time& time;
    ErrorSink onError;
    std::vector<std::shared_ptr<RoutineState>> routines;   // start order
    std::uint64_t nextSequence = 1;
    int resumeDepth = 0;
};
