/*
 * Changes the playing state of single tweens and puts tweens into sequences. Play and Pause only
 * set flags that the engine's step reads later, while Complete, Rewind and Goto move the tween at
 * once through a Timeline. Those moves can run user callbacks, which may kill the tween, so
 * `alive` is checked before its state is touched again. Nesting hands a tween over to its
 * sequence, which from then on decides when it moves.
 */
#include <algorithm>
#include <string>

#include "platform/tween.h"
#include "platform/tween/timeline.h"
#include "platform/tween/tween_data.h"

// ---- controls ----

bool TweenEngine::CanControl(const TweenData& tween, std::string_view what) const
{
    if (!tween.isNested()) return true;
    Warn(std::string("Tween: ") + std::string(what) + " refused: the tween belongs to a sequence");
    return false;
}

bool TweenEngine::CanRetime(const TweenData& tween, std::string_view what) const
{
    if (!tween.isNested()) return true;
    Warn(std::string("Tween: ") + std::string(what) + " refused: the timing of a tween in a sequence is fixed");
    return false;
}

void TweenEngine::Play(TweenData& tween)
{
    // Returning early keeps a second Play from queueing onPlay again.
    if (tween.isPlaying) return;
    if (!tween.isBackwards && tween.complete) return;   // at its end: Restart plays it again
    // Backwards at zero there is nothing left to play, except for a completed tween of zero
    // length, whose end is also at position 0.
    if (tween.isBackwards && tween.position <= 0.0 && !tween.complete) return;
    tween.isPlaying = true;
    tween.playPending = true;
}

void TweenEngine::Pause(TweenData& tween)
{
    tween.isPlaying = false;
    tween.playPending = false;
}

void TweenEngine::Complete(TweenData& tween, bool withCallbacks)
{
    // Endless loops with zero duration have a total of 0, so they can still be completed.
    if (tween.loops < 0 && tween.total() > 0.0) {
        Warn("Tween: Complete refused: a tween with endless loops has no end");
        return;
    }
    if (tween.complete) return;
    tween.delayDone = true;
    tween.playPending = false;
    // The tween's own callbacks run in either case; withCallbacks only decides about those met
    // inside a sequence.
    Guarded(tween, [&] { Timeline(*this).Move(tween, tween.total(), true, true, withCallbacks); });
}

void TweenEngine::Rewind(TweenData& tween, bool includeDelay, bool fireRewind)
{
    Pause(tween);
    // Read before the rewind, so onRewind runs only for a tween that had really started.
    const bool moved = tween.started;
    Guarded(tween, [&] { Timeline(*this).RewindToStart(tween); });
    if (!tween.alive) return;
    tween.complete = false;
    tween.elapsedDelay = 0.0f;
    tween.delayDone = !includeDelay || tween.delay <= 0.0f;
    if (fireRewind && moved) Timeline(*this).Fire(tween, &TweenData::onRewind);
}

void TweenEngine::Restart(TweenData& tween, bool includeDelay)
{
    Rewind(tween, includeDelay, false);
    if (!tween.alive) return;
    tween.isPlaying = true;
    tween.playPending = true;
}

void TweenEngine::Goto(TweenData& tween, float seconds, bool andPlay)
{
    tween.delayDone = true;
    const double to = std::clamp(static_cast<double>(seconds), 0.0, tween.total());
    // A tween that hasn't started goes forward even to 0, so that it begins.
    const bool forward = !tween.started || to >= tween.position;
    Guarded(tween, [&] { Timeline(*this).Move(tween, to, forward, true, false); });
    if (!tween.alive) return;
    Pause(tween);
    if (andPlay) Play(tween);
}

void TweenEngine::KillFromHandle(TweenData& tween, bool complete)
{
    // Skips Complete for an endless tween, which would only warn. If completing already killed the
    // tween, Kill does nothing.
    if (complete && !(tween.loops < 0 && tween.total() > 0.0)) Complete(tween, true);
    Kill(tween);
}

// ---- building sequences ----

bool TweenEngine::CanBuild(const TweenData& sequence) const
{
    if (!sequence.isSequence) return false;
    if (sequence.isNested()) {
        Warn("Tween: a sequence inside another sequence can't take new elements");
        return false;
    }
    if (sequence.locked || sequence.started) {
        Warn("Tween: a sequence can't take new elements once it has started");
        return false;
    }
    return true;
}

bool TweenEngine::Nest(TweenData& sequence, const Tween& element, double atSeconds)
{
    if (!CanBuild(sequence)) return false;
    // Slot numbers mean something only within one engine, so a tween of another engine counts as
    // empty.
    TweenData* child = element.Owner() == this ? element.Data() : nullptr;
    if (!child) {
        Warn("Tween: a killed or empty tween can't be added to a sequence");
        return false;
    }
    if (child == &sequence || child->isNested()) {
        Warn("Tween: the tween is already in a sequence");
        return false;
    }
    if (child->started) {
        Warn("Tween: a tween that has started can't be added to a sequence");
        return false;
    }
    // Must come before span(), which would multiply the duration by -1.
    if (child->loops < 0) {
        Warn("Tween: endless loops inside a sequence count as one loop");
        child->loops = 1;
    }
    child->parent = sequence.slot;
    child->isPlaying = false;
    child->playPending = false;
    // The child is still listed in `active`; this makes the next Collect drop it.
    activeDirty = true;
    atSeconds = std::max(0.0, atSeconds);
    sequence.elements.push_back({atSeconds, child->slot, {}});
    sequence.lastElementStart = atSeconds;
    // With a duration of 2, a child at 1.5 with delay 0.5, duration 1 and 2 loops has a span of
    // 2.5 and extends the sequence to 4.
    sequence.duration = static_cast<float>(std::max<double>(sequence.duration, atSeconds + child->span()));
    return true;
}
