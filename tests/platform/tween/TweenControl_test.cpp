/*
 * Checks the controls of a tween handle: playing, pausing, jumping, rewinding, completing and
 * killing, and what callbacks may do to their own tween. Tweens made by the fixture drive its
 * member value and stand still until Play; its journal collects the names of the callbacks in the
 * order they ran. One step is a quarter of a second, so a linear tween to 100 over 1 s gains 25
 * per step.
 */
#include <stdexcept>

#include "TweenFixture.h"

using TweenControl = TweenFixture;

TEST_F(TweenControl, KillStopsWhereItIsCompleteJumpsToTheEnd)
{
    Tween killed = FloatTween(100.0f, 1.0f).SetEase(Ease::Linear);
    killed.OnComplete(Note("killed.complete")).OnKill(Note("killed.kill"));
    killed.Play();
    Step(1);
    killed.Kill();
    EXPECT_FLOAT_EQ(value, 25.0f);
    EXPECT_FALSE(killed.IsActive());
    // A plain kill raises only the kill callback, since the tween never reached its end.
    EXPECT_EQ(journal, (std::vector<std::string>{"killed.kill"}));

    journal.clear();
    // Starts from the 25 the killed tween left behind, so arriving at 0 is a real change.
    Tween completed = FloatTween(0.0f, 1.0f);
    completed.OnComplete(Note("completed.complete")).OnKill(Note("completed.kill"));
    completed.Play();
    Step(1);
    // With true the tween first jumps to its end value and completes, then dies, hence the order
    // in the journal.
    completed.Kill(true);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"completed.complete", "completed.kill"}));

    journal.clear();
    value = 0.0f;
    Tween paused = FloatTween(10.0f, 1.0f);
    paused.OnComplete(Note("paused.complete"));
    // Complete works on a tween that was never played. Nothing asked for auto-kill, so the tween
    // is complete and still active afterwards.
    paused.Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(paused.IsComplete());
    EXPECT_TRUE(paused.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"paused.complete"}));
}

TEST_F(TweenControl, KillByIdAndKillAllLeaveValuesWhereTheyStand)
{
    float other = 0.0f;
    Tween byNumber = FloatTween(100.0f, 1.0f).SetEase(Ease::Linear).SetId(7);
    Tween byText = tweens.To([&] { return other; }, [&](float v) { other = v; }, 100.0f, 1.0f).SetId("hud");
    Tween untagged = FloatTween(5.0f, 1.0f).SetId(8);
    byNumber.Play();
    byText.Play();
    untagged.Play();
    Step(1);
    // The result is the number of tweens killed.
    EXPECT_EQ(tweens.KillById(7), 1);
    EXPECT_EQ(tweens.KillById("hud"), 1);
    EXPECT_EQ(tweens.KillById("7"), 0);   // text and number ids are apart
    EXPECT_FALSE(byNumber.IsActive());
    EXPECT_FALSE(byText.IsActive());
    EXPECT_TRUE(untagged.IsActive());
    EXPECT_EQ(tweens.ActiveTweens(), 1);

    FloatTween(1.0f, 1.0f);
    tweens.CreateSequence();
    // Three are left: the untagged one with id 8, the new tween and the empty sequence. Those that
    // were never played count too.
    EXPECT_EQ(tweens.KillAll(), 3);
    EXPECT_EQ(tweens.ActiveTweens(), 0);
    const float standing = value;
    Step(4);
    EXPECT_FLOAT_EQ(value, standing);
}

TEST_F(TweenControl, SafeModeKillsTheTweenOfADestroyedTarget)
{
    for (bool safeMode : {true, false}) {
        SCOPED_TRACE(safeMode ? "safe mode" : "no safe mode");
        tweens.settings().safeMode = safeMode;
        GameObject& owner = harness->CreateGameObject("owner");
        int writes = 0;
        Tween tween = tweens.To([&] { return value; }, [&](float v) { value = v; ++writes; }, 1.0f, 1.0f);
        tween.SetTarget(owner).Play();
        Step(1);
        EXPECT_EQ(writes, 1);
        harness->DestroyImmediate(owner);
        Step(1);
        // Without safe mode the tween lives on after its target is gone, but it no longer writes.
        EXPECT_EQ(tween.IsActive(), !safeMode);
        EXPECT_EQ(writes, 1);   // the setter is never reached once the target is gone
        // Needed for the pass without safe mode, where the tween is still active and its lambdas
        // refer to variables of this pass.
        tween.Kill();
    }
}

TEST_F(TweenControl, RecycledSlotsNeverReviveAKilledHandle)
{
    Tween first = FloatTween(10.0f, 1.0f);
    first.Kill();
    // Comes before the second tween is made, so that the killed one's slot can be free for reuse
    // by then.
    Step(1);
    float other = 0.0f;
    Tween second = tweens.To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f);
    second.SetEase(Ease::Linear);
    EXPECT_FALSE(first == second);
    EXPECT_FALSE(first.IsActive());

    // Each call through the dead handle must do nothing. If one reached the second tween, that
    // would be playing, delayed by 5 s or killed.
    first.Play();
    first.SetDelay(5.0f);
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(second.Delay(), 0.0f);
    EXPECT_FALSE(second.IsPlaying());
    second.Play();
    Step(2);
    EXPECT_FLOAT_EQ(other, 5.0f);
}

TEST_F(TweenControl, HandlesOutliveTheirEngineHarmlessly)
{
    Tween survivor;
    {
        EngineHarness other;
        // The Tweens object is a temporary, yet the tween is active after it is gone; it ends with
        // the engine at the closing brace.
        survivor = Tweens(other.engine()).To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        EXPECT_TRUE(survivor.IsActive());
    }
    EXPECT_FALSE(survivor.IsActive());
    survivor.Play();
    survivor.Kill();
    // A dead handle answers 0 and not the 1 s it was created with.
    EXPECT_FLOAT_EQ(survivor.Duration(), 0.0f);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenControl, RewindAndRestartIncludeTheDelay)
{
    Tween tween = FloatTween(100.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    tween.OnRewind(Note("rewind"));
    tween.Play();
    // Six steps are 1.5 s: 0.5 s of delay and 1 s of movement.
    Step(6);
    EXPECT_TRUE(tween.IsComplete());

    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.0f);   // the delay again
    Step(1);
    EXPECT_FLOAT_EQ(value, 25.0f);

    // False leaves the delay out, so the first step already moves the value.
    tween.Restart(false);
    Step(1);
    EXPECT_FLOAT_EQ(value, 25.0f);

    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    // A single entry: neither Restart raised the rewind callback, only Rewind itself did.
    EXPECT_EQ(journal, (std::vector<std::string>{"rewind"}));
    tween.Play();
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(value, 25.0f);
}

TEST_F(TweenControl, DirectionPauseAndGoto)
{
    Tween tween = FloatTween(100.0f, 1.0f).SetEase(Ease::Linear);
    // Goto alone sets the position and leaves the tween paused; with true, as below, it also plays
    // on from there.
    tween.Goto(0.5f);
    EXPECT_FLOAT_EQ(value, 50.0f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Goto(0.25f, true);
    EXPECT_FLOAT_EQ(value, 25.0f);
    Step(1);
    EXPECT_FLOAT_EQ(value, 50.0f);

    tween.Flip();
    EXPECT_TRUE(tween.IsBackwards());
    Step(1);
    EXPECT_FLOAT_EQ(value, 25.0f);
    tween.Pause();
    Step(1);
    EXPECT_FLOAT_EQ(value, 25.0f);
    tween.TogglePause();
    // The first of the two steps brings 25 down to 0. A tween running backwards stops playing at
    // its start.
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());

    tween.PlayForward();
    Step(4);
    EXPECT_TRUE(tween.IsComplete());
    tween.Play();   // complete: nothing to play
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenControl, CallbackFailuresAreReportedAndTheFrameGoesOn)
{
    Tween noisy = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear);
    noisy.OnUpdate([] { throw std::runtime_error("update went wrong"); });
    noisy.Play();
    float other = 0.0f;
    Tween broken = tweens.To([&] { return other; }, [](float) { throw std::runtime_error("setter went wrong"); },
                             1.0f, 1.0f);
    broken.Play();
    Step(2);
    // The update callback threw in both steps, but its tween kept moving: 2 x 2.5 = 5.
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(harness->log().Contains("update went wrong"));
    EXPECT_TRUE(harness->log().Contains("setter went wrong"));
    EXPECT_FALSE(broken.IsActive());   // safe mode gives up on a tween that cannot write
}

TEST_F(TweenControl, CallbacksMayKillOrReplaceTheirOwnTween)
{
    Tween tween = FloatTween(10.0f, 1.0f);
    int updates = 0;
    // The callback replaces itself while it is running. The new one must not run in the same step,
    // so the count is 1 first and 101 after the next.
    tween.OnUpdate([&] {
        ++updates;
        tween.OnUpdate([&updates] { updates += 100; });
    });
    tween.OnComplete([&] { tween.Kill(); });
    tween.Play();
    Step(1);
    EXPECT_EQ(updates, 1);
    Step(1);
    EXPECT_EQ(updates, 101);
    // Raises the completion callback, which kills the tween from inside its own Complete call. The
    // step at the end checks that the next frame copes with that.
    tween.Complete();
    EXPECT_FALSE(tween.IsActive());
    Step(1);
}

TEST_F(TweenControl, RestartFromItsOwnCompletionOutrunsAutoKill)
{
    int completions = 0;
    Tween tween = FloatTween(10.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill();
    tween.OnComplete([&] {
        if (++completions < 3) tween.Restart();
    });
    tween.Play();
    // Each run takes two steps. The first completion restarts the tween, so it is playing at 0
    // again although auto-kill is on.
    Step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // Completions two and three fall on the first and third of these steps. The third does not
    // restart, so auto-kill takes the tween.
    Step(3);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(tween.IsActive());
}
