/*
 * Runs coroutines on a controlled engine clock and checks when they resume, stop or fail. The
 * tests build an EngineHarness, spawn a Host to own the routines and pass coroutines to
 * StartRoutine, which on an active object runs them at once up to their first wait. Calls such as
 * frames, seconds and realTime then move the engine on, and the waits resume from there. Results
 * come back through variables that the routines hold by reference, so those variables must stay
 * alive as long as a routine can still write to them.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"

namespace {
// Needs no behaviour of its own: the tests use it to start and stop routines and to switch the
// component or its object off.
class Host : public Component {};

struct Probe {
    bool resumed = false;
    int steps = 0;
};

// The destructor is the signal that a suspended coroutine frame was destroyed, since code after
// the wait would not run in that case. The bool must outlive the routine that holds this object.
struct LocalsProbe {
    bool* destroyed;
    ~LocalsProbe() { *destroyed = true; }
};

Routine WaitScaled(Probe& probe, float seconds)
{
    co_await WaitForSeconds{seconds};
    probe.resumed = true;
}

Routine WaitReal(Probe& probe, float seconds)
{
    co_await WaitForSecondsRealtime{seconds};
    probe.resumed = true;
}

Routine CountFrames(Probe& probe)
{
    // Counting before the wait puts the first step inside StartRoutine, so after n further frames
    // steps is n + 1.
    for (;;) {
        ++probe.steps;
        co_await NextFrame{};
    }
}

Routine HoldLocals(bool& destroyed)
{
    LocalsProbe guard{&destroyed};
    // The wait is far longer than the test runs, so the guard can go only because the frame is
    // destroyed, not because the body finished.
    co_await WaitForSeconds{1000.0f};
}
}  // namespace

TEST(RoutineWait, ScaledSecondsFollowTimeScale)
{
    struct Case { float timeScale; double realSeconds; bool resumed; };
    // At scale 0.5 one scaled second takes 1 / 0.5 = 2 real seconds: 1.95 s gives 0.975 and must
    // still wait, 2.05 s gives 1.025 and must have resumed.
    const Case cases[] = {{1.0f, 0.95, false}, {1.0f, 1.05, true},   // either side of 1 s
                          {0.5f, 1.95, false}, {0.5f, 2.05, true},
                          {0.0f, 60.0, false}};                      // paused time never arrives
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", after " << c.realSeconds << " s");
        // A new engine for each case keeps the clock and the time scale of the previous one out of
        // the result.
        EngineHarness engine;
        engine.SetTimeScale(c.timeScale);
        Probe probe;
        engine.Spawn<Host>().StartRoutine(WaitScaled(probe, 1.0f));
        engine.seconds(c.realSeconds);
        EXPECT_EQ(probe.resumed, c.resumed);
    }
}

TEST(RoutineWait, RealTimeRunsOnAtTimeScaleZeroAndInTheBackground)
{
    EngineHarness engine;
    engine.SetTimeScale(0.0f);
    Probe scaled, real, background;
    Host& host = engine.Spawn<Host>();
    host.StartRoutine(WaitScaled(scaled, 1.0f));
    host.StartRoutine(WaitReal(real, 1.0f));
    host.StartRoutine(WaitReal(background, 5.0f));
    engine.seconds(1.1);
    EXPECT_FALSE(scaled.resumed);
    EXPECT_TRUE(real.resumed);

    // By now 1.1 s of the background wait have passed, and 10 s more bring it to 11.1 s, well past
    // its 5 s. A routine resumes only in a frame, though, so the flag stays false until the first
    // frame after resume().
    engine.pause();
    engine.realTime(10.0);   // the app sat in the background
    engine.frames(2);        // no frames while paused
    EXPECT_FALSE(background.resumed);
    engine.resume();
    engine.frames(1);
    EXPECT_TRUE(background.resumed);
}

TEST(RoutineWait, FramesPredicatesEndOfFrameAndPhysicsStep)
{
    EngineHarness engine;
    Host& host = engine.Spawn<Host>();
    std::vector<std::string> order;
    bool flag = false;
    int predicateTests = 0;
    // Coroutine lambdas are named so that their captures outlive the routines.
    auto frames = [&]() -> Routine {
        // Started before frame 1, a wait of three frames ends in frame 3.
        co_await WaitFrames{3};
        order.push_back("frames " + std::to_string(engine->time().frameCount()));
    };
    auto until = [&]() -> Routine {
        co_await WaitUntil{[&] { ++predicateTests; return flag; }};
        order.push_back("until " + std::to_string(engine->time().frameCount()));
    };
    auto endOfFrame = [&]() -> Routine {
        co_await WaitForEndOfFrame{};
        order.push_back("end of frame " + std::to_string(engine->time().frameCount()));
        // This wait begins at the end of frame 1, so the step that ends it belongs to a later
        // frame. The expected order places it before the predicate test of frame 2.
        co_await WaitForFixedUpdate{};
        order.push_back(engine->time().inFixedTimeStep() ? "physics step" : "not in step");
    };
    host.StartRoutine(frames());
    host.StartRoutine(until());
    host.StartRoutine(endOfFrame());
    EXPECT_EQ(predicateTests, 0);   // the first test is in the next frame
    engine.frames(1);
    // Frame 1 has already tested the predicate and found false, so the routine passes in frame 2
    // and not earlier.
    flag = true;
    engine.frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"end of frame 1", "physics step", "until 2", "frames 3"}));
}

// A wait built from a named predicate that owns its captures leaves them whole; a closure that owns something
// cannot be written inside the co_await, where the compiler would destroy it twice.
TEST(RoutineWait, PredicatesOwningTheirCapturesKeepThemWhole)
{
    EngineHarness engine;
    Host& host = engine.Spawn<Host>();
    auto owned = std::make_shared<int>(0);
    bool flag = false;
    // Both predicates hold their own copy of the shared pointer, which makes its use count a
    // measure of how many copies of the closures are alive.
    std::function<bool()> ready = [owned, &flag] { return flag; };
    auto busy = [owned, &flag] { return !flag; };
    int passed = 0;
    auto waits = [&]() -> Routine {
        co_await WaitUntil{ready};
        ++passed;
        co_await WaitWhile{busy};
        ++passed;
        // Covers the third way to wait: a named wait object whose predicate is moved into the
        // await.
        WaitUntil again{ready};
        co_await std::move(again);
        ++passed;
    };
    host.StartRoutine(waits());
    engine.frames(2);
    EXPECT_EQ(passed, 0);
    flag = true;
    // A new wait is first tested in the frame after it begins, so three waits in a row can take
    // three frames; the fourth is slack.
    engine.frames(4);
    EXPECT_EQ(passed, 3);
    // The routine has ended and its frame, with `again` in it, is gone. A leaked copy would leave
    // more than 3 owners, a copy destroyed twice fewer.
    EXPECT_EQ(owned.use_count(), 3);   // this test, `ready` and `busy`

    using OwningClosure = decltype([owned] { return true; });
    using PlainClosure = decltype([&flag] { return flag; });
    // The rule is held at compile time: a temporary closure that owns something is rejected, the
    // same closure as a named object is accepted, and a temporary that captures only a reference
    // is accepted because it has nothing to destroy.
    static_assert(!std::is_constructible_v<WaitUntil, OwningClosure>);
    static_assert(!std::is_constructible_v<WaitWhile, OwningClosure>);
    static_assert(std::is_constructible_v<WaitUntil, OwningClosure&>);
    static_assert(std::is_constructible_v<WaitUntil, PlainClosure>);
}

TEST(RoutineStop, EndsWithTheObjectButNotWithTheComponent)
{
    EngineHarness engine;
    Host& host = engine.Spawn<Host>();
    Probe probe;
    RoutineHandle handle = host.StartRoutine(CountFrames(probe));
    EXPECT_EQ(probe.steps, 1);   // ran synchronously up to its first wait
    // Disabling the component leaves the routine running: one step at the start plus two frames
    // gives 3.
    host.SetEnabled(false);
    engine.frames(2);
    EXPECT_EQ(probe.steps, 3);
    // Deactivating the object ends the routine for good, so activating it again does not continue
    // the count.
    host.gameObject().SetActive(false);
    EXPECT_TRUE(handle.HasEnded());
    host.gameObject().SetActive(true);
    engine.frames(2);
    EXPECT_EQ(probe.steps, 3);

    bool localsDestroyed = false;
    host.StartRoutine(HoldLocals(localsDestroyed));
    // The routine is still suspended here, so its locals are destroyed only if removing the object
    // also destroys the coroutine frame.
    engine->Destroy(host.gameObject());
    engine.frames(1);
    EXPECT_TRUE(localsDestroyed);
}

TEST(RoutineStop, ByHandleFromOutsideAndFromInside)
{
    EngineHarness engine;
    Host& host = engine.Spawn<Host>();
    Probe outside;
    RoutineHandle handle = host.StartRoutine(CountFrames(outside));
    host.StopRoutine(handle);
    host.StopRoutine(handle);   // stopping an ended routine does nothing
    engine.frames(2);
    EXPECT_EQ(outside.steps, 1);

    int steps = 0;
    // Declared before the lambda, which captures it by reference and reads it only after
    // StartRoutine has returned and filled it.
    RoutineHandle self;
    auto stopsItself = [&]() -> Routine {
        for (;;) {
            // The first pass runs inside StartRoutine with steps at 1, while self is still empty.
            // The second pass, in frame 1, stops the routine from within its own body; it still
            // runs on to the co_await but is not resumed, so steps stays 2.
            if (++steps == 2) host.StopRoutine(self);
            co_await NextFrame{};
        }
    };
    self = host.StartRoutine(stopsItself());
    engine.frames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(self.HasEnded());
}

TEST(RoutineStart, OnAnInactiveObjectFailsWithAnError)
{
    EngineHarness engine;
    Host& host = engine.Spawn<Host>();
    host.gameObject().SetActive(false);
    Probe probe;
    // Zero steps show that not even the part before the first wait ran, and that calling the
    // coroutine function alone does not start its body.
    RoutineHandle handle = host.StartRoutine(CountFrames(probe));
    EXPECT_FALSE(handle);
    EXPECT_EQ(probe.steps, 0);
    EXPECT_TRUE(engine->log().Contains("inactive"));
}

TEST(RoutineNesting, ParentWaitsForChildAndForAHandle)
{
    EngineHarness engine;
    Host& host = engine.Spawn<Host>();
    std::vector<std::string> order;
    // The name is taken by value so that it is kept in the coroutine frame; a reference to the
    // temporary string would dangle once StartRoutine returns.
    auto child = [&](std::string name, int frames) -> Routine {
        co_await WaitFrames{frames};
        order.push_back(name);
    };
    RoutineHandle running = host.StartRoutine(child("other", 4));
    auto parent = [&]() -> Routine {
        // The child ends in frame 2 and the parent continues from there. Awaiting the handle then
        // holds it until the separately started routine ends in frame 4, so both kinds of wait are
        // covered within the five frames.
        co_await child("child", 2);
        order.push_back("parent after child");
        co_await running;
        order.push_back("parent after other");
    };
    host.StartRoutine(parent());
    engine.frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"child", "parent after child", "other", "parent after other"}));
}

TEST(RoutineErrors, AnExceptionEndsTheRoutineAndIsLogged)
{
    EngineHarness engine;
    Host& host = engine.Spawn<Host>();
    auto failing = []() -> Routine {
        co_await NextFrame{};
        // Thrown on resumption in frame 1, so the exception has no caller in the test to reach; it
        // must end the routine and leave its text in the log while frames() carries on.
        throw std::runtime_error("routine failed");
    };
    RoutineHandle handle = host.StartRoutine(failing());
    engine.frames(2);
    EXPECT_TRUE(handle.HasEnded());
    EXPECT_TRUE(engine->log().Contains("routine failed"));
}
