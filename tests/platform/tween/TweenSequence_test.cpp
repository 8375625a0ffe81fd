/*
 * Checks how a sequence places tweens, gaps and callbacks on one timeline and drives them
 * forwards, backwards, through loops and when nested. Several tests share one built timeline whose
 * elements write their start and completion to the journal, so that both the values and the order
 * of events can be compared. Clearing the journal between phases limits a comparison to the latest
 * steps.
 */
#include <limits>

#include "TweenFixture.h"

namespace {
struct Tracked {
    float value = 0.0f;
};
}  // namespace

struct TweenSequence : TweenFixture {
    Tracked a, b, c, d;

    // The getter and setter keep a reference to the tracked value, so it must outlive the tween,
    // as the fixture's members do.
    Tween Track(Tracked& tracked, const std::string& name, float endValue, float duration)
    {
        Tween tween = tweens.To([&tracked] { return tracked.value; }, [&tracked](float v) { tracked.value = v; },
                                endValue, duration);
        tween.SetEase(Ease::Linear).OnStart(Note(name + ".start")).OnComplete(Note(name + ".complete"));
        return tween;
    }

    // a [0, 1], b joined with a [0, 0.5], callback at 1, d joined with that callback [1, 1.25], c inserted at
    // 0.25 [0.25, 0.75], 0.5 s of nothing, a callback at 1.5.
    Sequence Build()
    {
        Sequence sequence = tweens.CreateSequence();
        // Join takes the start of the element appended last, so b starts at 0 with a, and d at 1
        // with the callback. Insert uses an absolute time. The interval runs from d's end at 1.25
        // to 1.5.
        sequence.Append(Track(a, "a", 1.0f, 1.0f))
            .Join(Track(b, "b", 1.0f, 0.5f))
            .AppendCallback(Note("callback1"))
            .Join(Track(d, "d", 1.0f, 0.25f))
            .Insert(0.25f, Track(c, "c", 1.0f, 0.5f))
            .AppendInterval(0.25f)
            .AppendCallback(Note("callback2"));
        sequence.OnStart(Note("sequence.start")).OnComplete(Note("sequence.complete"));
        return sequence;
    }
};

TEST_F(TweenSequence, ElementsStartAndCompleteInTimelineOrder)
{
    Sequence sequence = Build();
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    sequence.Play();
    Step(1);
    // One frame reaches 0.25, exactly where c begins, so c has started but its value is still 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"sequence.start", "a.start", "b.start", "c.start"}));
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_FLOAT_EQ(c.value, 0.0f);
    journal.clear();
    Step(3);
    // Three things meet at time 1 and their order is fixed: a completes, the callback runs, then d
    // starts.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.complete", "c.complete", "a.complete", "callback1", "d.start"}));
    journal.clear();
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"d.complete", "callback2", "sequence.complete"}));
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_FLOAT_EQ(d.value, 1.0f);
}

TEST_F(TweenSequence, DurationCountsLoopsOnlyWhenAsked)
{
    Sequence sequence = Build().SetLoops(3);
    EXPECT_FLOAT_EQ(sequence.Duration(), 4.5f);
    EXPECT_FLOAT_EQ(sequence.Duration(false), 1.5f);
    Sequence endless = tweens.CreateSequence().AppendInterval(1.0f).SetLoops(-1);
    EXPECT_EQ(endless.Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(TweenSequence, RestartLoopsReplayEveryElementAndCallback)
{
    int passes = 0;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(Track(a, "a", 1.0f, 1.0f)).InsertCallback(0.5f, [&passes] { ++passes; }).SetLoops(3);
    sequence.Play();
    Step(6);
    // 1.5 s is halfway through the second pass: a began again from 0, and the callback ran at 0.5
    // and 1.5.
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_EQ(passes, 2);
    Step(6);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenSequence, YoyoAndIncrementalLoopsOfTheWholeSequence)
{
    Sequence yoyo = tweens.CreateSequence();
    yoyo.Append(Track(a, "a", 1.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    Sequence incremental = tweens.CreateSequence();
    incremental.Append(Track(b, "b", 2.0f, 1.0f)).SetLoops(3, LoopType::Incremental);
    yoyo.Play();
    incremental.Play();
    Step(5);
    // After 1.25 s the yoyo is a quarter of the way back, 1 - 0.25. The incremental one builds on
    // its first pass, 2 + 0.25 * 2 = 2.5.
    EXPECT_FLOAT_EQ(a.value, 0.75f);
    EXPECT_FLOAT_EQ(b.value, 2.5f);
    Step(3);
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    EXPECT_TRUE(yoyo.IsComplete());
    Step(4);
    EXPECT_FLOAT_EQ(b.value, 6.0f);
}

// The replay idiom of interface transitions: snap to the end without the inner callbacks, then restart.
TEST_F(TweenSequence, SilentCompleteThenRestartReplaysFromTheStart)
{
    Sequence sequence = Build();
    sequence.Complete(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"sequence.start", "sequence.complete"}));
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    journal.clear();

    sequence.Restart();
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    EXPECT_FLOAT_EQ(d.value, 0.0f);
    EXPECT_TRUE(sequence.IsPlaying());
    // The silent completion already started the elements, so no start lines return; the
    // completions and callbacks do.
    Step(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.complete", "c.complete", "a.complete", "callback1",
                                                 "d.complete", "callback2", "sequence.complete"}));

    journal.clear();
    Build().Complete(true);
    EXPECT_EQ(journal.size(), 12u);   // every inner start, complete and callback, then its own
}

TEST_F(TweenSequence, PlayingBackwardsUndoesElementsAndRewinds)
{
    Sequence sequence = Build();
    sequence.OnRewind(Note("sequence.rewind"));
    sequence.Play();
    Step(6);
    journal.clear();
    sequence.PlayBackwards();
    Step(1);
    EXPECT_FALSE(sequence.IsComplete());
    EXPECT_TRUE(journal.empty());   // the callback at the end was met on the way in, not again on leaving
    Step(1);
    // Back at time 1, d is undone to 0 while a still stands at its end, and callback1 is met again
    // from the other side.
    EXPECT_FLOAT_EQ(d.value, 0.0f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"callback1"}));
    Step(4);
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    EXPECT_FLOAT_EQ(c.value, 0.0f);
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_EQ(journal.back(), "sequence.rewind");
}

TEST_F(TweenSequence, ElementsAreFixedOnceItStartsOrBelongToIt)
{
    Sequence sequence = tweens.CreateSequence();
    Tween inner = Track(a, "a", 1.0f, 1.0f);
    sequence.Append(inner);
    inner.Play();
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());   // only the sequence controls it
    EXPECT_FALSE(inner.IsPlaying());

    Tween started = Track(b, "b", 1.0f, 1.0f);
    started.Play();
    Step(1);
    // Neither this tween, which has already started, nor c below, which comes after the sequence
    // started, is accepted. The duration would otherwise be 3 instead of 1.
    sequence.Append(started);
    sequence.Play();
    Step(1);
    sequence.Append(Track(c, "c", 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    EXPECT_TRUE(inner.IsPlaying());
    EXPECT_TRUE(harness->log().Contains("belongs to a sequence"));

    // Killing the sequence takes its elements with it, although inner ignored its own Kill above.
    sequence.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequence, NestedSequencesRunOnTheOuterTimeline)
{
    Sequence inner = tweens.CreateSequence();
    inner.Append(Track(a, "a", 1.0f, 0.5f)).AppendCallback(Note("inner.callback"));
    Sequence outer = tweens.CreateSequence();
    outer.AppendInterval(0.5f).Append(inner).Append(Track(b, "b", 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    outer.Play();
    Step(4);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    // The inner sequence fills 0.5 to 1. The callback at its end runs before b, which starts at
    // that same moment on the outer timeline.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.complete", "inner.callback", "b.start"}));
    Step(2);
    EXPECT_TRUE(outer.IsComplete());
    EXPECT_FLOAT_EQ(b.value, 1.0f);
}
