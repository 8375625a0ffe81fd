/*
 * Checks when countdowns fire, by moving real time in steps that end just before and just after a
 * deadline. Nothing fires by itself: a deadline that has passed takes effect at the next CheckTime
 * call. The fixture's counter collects the firings, so one test can follow a countdown through
 * pauses, freezes and restarts.
 */
#include "frame/AdCountdown.h"
#include "frame/Countdown.h"

#include <gtest/gtest.h>

#include "GameHarness.h"

using DAREdovu::Utils::AdCountdown;
using DAREdovu::Utils::Countdown;

namespace {
// Countdowns run on real time since start-up, which the harness moves without frames.
struct CountdownFixture : testing::Test {
    GameHarness harness;
    int fired = 0;
    // Every callback made here adds to the same counter, so a test with several countdowns must
    // reset it between them.
    std::function<void()> Fire() { return [this] { ++fired; }; }
};
}  // namespace

TEST_F(CountdownFixture, FiresOnceAfterItsTimeAndAgainOnlyAfterRestart)
{
    Countdown countdown(10.0f, Fire());
    harness.realTime(9.9);
    countdown.CheckTime();
    EXPECT_EQ(fired, 0);
    // With 0.1 s left the text already reads 0; it turns to "over" only after a check has fired
    // the countdown.
    EXPECT_EQ(countdown.GetDebugTimer(), "0");
    harness.realTime(0.2);
    countdown.CheckTime();
    // The second check shows that an expired countdown stays quiet until Restart.
    countdown.CheckTime();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(countdown.GetDebugTimer(), "over");
    countdown.Restart();
    harness.realTime(10.5);
    countdown.CheckTime();
    EXPECT_EQ(fired, 2);
}

TEST_F(CountdownFixture, PauseShiftsTheDeadlineAndADueCountdownFiresOnTheFirstCheckAfterResume)
{
    Countdown countdown(10.0f, Fire());
    harness.realTime(5.0);
    countdown.Pause();
    EXPECT_EQ(countdown.GetDebugTimer(), "paused");
    // The pause moves the deadline from 10 s to 30 s. The checks after Resume fall at 29.9 s and
    // 30.1 s.
    harness.realTime(20.0);
    countdown.CheckTime();
    EXPECT_EQ(fired, 0);
    countdown.Resume();
    harness.realTime(4.9);
    countdown.CheckTime();
    EXPECT_EQ(fired, 0);   // 20 s later than first set
    harness.realTime(0.2);
    countdown.CheckTime();
    EXPECT_EQ(fired, 1);
}

TEST_F(CountdownFixture, ListenersAreKeyedAndRemovable)
{
    // A null action is accepted; listeners can still be added afterwards.
    Countdown countdown(1.0f, nullptr);
    int other = 0;
    const EventKey key = EventKey::Explicit(&other);
    countdown.AddListener(key, [&] { ++other; });
    countdown.AddListener(EventKey::Explicit(this), Fire());
    countdown.RemoveListener(key);
    harness.realTime(2.0);
    countdown.CheckTime();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(fired, 1);
}

TEST_F(CountdownFixture, AdCountdownPauseAndFreezeEachShiftByTheirOwnSpan)
{
    AdCountdown countdown(10.0f, Fire());
    countdown.Pause();
    countdown.Freeze();
    EXPECT_EQ(countdown.GetDebugTimer(), "frozen");
    // Both states cover the same 10 s, and each adds its own span: the deadline goes from 10 s to
    // 30 s, not to 20 s. The checks fall at 29.9 s and 30.1 s.
    harness.realTime(10.0);
    countdown.Resume();
    countdown.UnFreeze();
    harness.realTime(19.9);
    countdown.CheckTime();
    EXPECT_EQ(fired, 0);   // pushed back by 20 s
    harness.realTime(0.2);
    countdown.CheckTime();
    EXPECT_EQ(fired, 1);
}

TEST_F(CountdownFixture, AdCountdownAddSecondsNeverShortensAndSetMaxTimeFiresNext)
{
    struct Case { float elapsed; float seconds; float left; };
    // The time left becomes the larger of what remains and what is added, not their sum. With 50 s
    // left, 30 changes nothing; with 10 s left it becomes 30; an expired countdown starts again
    // with 30.
    const Case cases[] = {{10.0f, 30.0f, 50.0f}, {50.0f, 30.0f, 30.0f}, {70.0f, 30.0f, 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        AdCountdown countdown(60.0f, Fire());
        harness.realTime(c.elapsed);
        countdown.CheckTime();
        countdown.AddSeconds(c.seconds);
        EXPECT_FALSE(countdown.over);
        const float now = static_cast<float>(harness->time().realtimeSinceStartup());
        // timeToAction is a point on the real-time scale, so the current time is subtracted to get
        // what is left.
        EXPECT_NEAR(countdown.timeToAction - now, c.left, 0.01f);
    }
    // The 70 s case above has already fired, so the count starts afresh.
    fired = 0;
    AdCountdown countdown(60.0f, Fire());
    countdown.Freeze();
    // Makes the countdown due at once, but the freeze holds it back until the check after
    // UnFreeze.
    countdown.SetMaxTime();
    countdown.CheckTime();
    EXPECT_EQ(fired, 0);   // frozen
    countdown.UnFreeze();
    countdown.CheckTime();
    EXPECT_EQ(fired, 1);
    countdown.Restart();
    EXPECT_FALSE(countdown.freezed());
}
