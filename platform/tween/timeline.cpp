/*
 * Moves tweens and sequences to a given time, applies their values and fires their callbacks. Move
 * takes a new stamp and hands over to the tweener or the sequence path; a sequence splits the way
 * into loops, walks its elements through them and comes back to Move for its children, so nesting
 * is recursive. Position counts seconds over the loops together, while cycle and cyclePos place a
 * sequence within one loop. A callback may move or kill its own tween, so the paths compare the
 * stamp again before they go on.
 */
#include "platform/tween/timeline.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {
// Loop counts far beyond any real use are capped, so converting the loop number to int stays defined.
constexpr double kMaxLoopIndex = 1e9;

int LoopIndex(double position, double length)
{
    // The length must be above 0, so callers handle zero-length tweens first.
    return static_cast<int>(std::min(std::floor(position / length), kMaxLoopIndex));
}

// Whole changes an incremental parent adds per finished loop of its own: what one full run of the tween moves.
int RunIncrements(const TweenData& tween)
{
    // An endless tween counts as one run. Three incremental loops move three changes; two yoyo
    // loops end where they began and move none.
    const int loops = tween.timingLoops() < 0 ? 1 : tween.timingLoops();
    switch (tween.loopType) {
    case LoopType::Incremental: return loops;
    case LoopType::Yoyo: return loops % 2;
    case LoopType::Restart: break;
    }
    return 1;
}
// Alive and not moved again meanwhile: a callback that restarts, rewinds or moves its own tween (or kills it)
// takes over, and the move that ran the callback stops there.
bool Still(const TweenData& tween, std::uint32_t stamp)
{
    return tween.alive && tween.moveStamp == stamp;
}
}  // namespace

// Returns whether the tween is still alive, also when there is no callback to run. Exceptions are
// reported to the host and go no further, so a throwing callback does not break off the move.
bool TweenEngine::Timeline::Fire(TweenData& tween, Tween::Callback TweenData::*which)
{
    Tween::Callback& stored = tween.*which;
    if (!stored) return tween.alive;
    // Moved out while it runs: the callback may replace itself, and it is not re-entered from inside itself.
    Tween::Callback running = std::move(stored);
    // A moved-from callback need not be empty, and the check after the call relies on empty
    // meaning "not replaced".
    stored = nullptr;
    try {
        running();
    } catch (...) {
        engine.host.ReportException(std::current_exception(), nullptr);
    }
    if (!stored) stored = std::move(running);
    // The record is read after the callback, so a kill inside it may mark the tween dead but must
    // not free it yet.
    return tween.alive;
}

bool TweenEngine::Timeline::FireElement(TweenData& sequence, SequenceElement& element)
{
    if (!element.callback) return sequence.alive;
    try {
        element.callback();
    } catch (...) {
        engine.host.ReportException(std::current_exception(), nullptr);
    }
    return sequence.alive;
}

// `to` is in seconds over the loops together, without the delay, and the paths clamp it.
// ownCallbacks covers the tween's own events, innerCallbacks those of a sequence's elements. The
// new stamp makes an outer move of the same tween stop at its next check.
void TweenEngine::Timeline::Move(TweenData& tween, double to, bool forward, bool ownCallbacks, bool innerCallbacks)
{
    ++tween.moveStamp;
    if (tween.isSequence) {
        MoveSequence(tween, to, forward, ownCallbacks, innerCallbacks);
    } else {
        MoveTweener(tween, to, forward, ownCallbacks);
    }
}

void TweenEngine::Timeline::RewindToStart(TweenData& tween)
{
    if (!tween.started) return;
    // A zero-length tween stays at position 0 even when finished, so the complete flag has to be
    // tested too.
    if (tween.position > 0.0 || tween.complete) Move(tween, 0.0, false, false, false);
    if (!tween.alive || !tween.isSequence) return;
    // Elements at time 0 may have started while the sequence itself stands at 0, so they are
    // rewound whether or not it moved above.
    RewindElements(tween);
    SetIncrements(tween, 0);
    tween.cycle = 0;
    tween.cyclePos = -1.0;
    tween.complete = false;
}

bool TweenEngine::Timeline::Begin(TweenData& tween, bool forward, bool ownCallbacks)
{
    if (tween.started) return true;
    if (!forward) return false;   // never started: nothing to take back
    // Set before onStart runs, so a move made inside that callback does not start the tween a
    // second time.
    tween.started = true;
    if (!tween.isSequence && !tween.targetGone()) tween.value->Startup();
    return !ownCallbacks || Fire(tween, &TweenData::onStart);
}

int TweenEngine::Timeline::LoopsDone(const TweenData& tween)
{
    const int loops = tween.timingLoops();
    // There is no length to divide by, so the complete flag tells whether the loops are done.
    if (tween.duration <= 0.0f) return tween.complete ? std::max(loops, 1) : 0;
    if (tween.isSequence) return tween.cycle + (tween.cyclePos >= tween.duration ? 1 : 0);
    // With three 2-second loops, position 5 gives 2 and position 6 gives 3.
    const int done = LoopIndex(tween.position, tween.duration);
    return loops < 0 ? done : std::min(done, loops);
}

// Settles the state after a move. loopsBefore must be taken before the position changes; a move
// across several loops fires onStepComplete once.
void TweenEngine::Timeline::Arrive(TweenData& tween, bool forward, int loopsBefore, bool ownCallbacks)
{
    const std::uint32_t stamp = tween.moveStamp;
    const bool atEnd = forward && tween.position >= tween.total();
    const int loopsAfter = atEnd ? std::max(tween.timingLoops(), 1) : LoopsDone(tween);
    if (ownCallbacks && forward && loopsAfter > loopsBefore) {
        Fire(tween, &TweenData::onStepComplete);
        if (!Still(tween, stamp)) return;
    }
    if (!atEnd) {
        // Moving back off the end clears the flag, so onComplete can fire again on the next
        // arrival.
        tween.complete = false;
        return;
    }
    if (tween.complete) return;
    // The state is settled before onComplete, so what the callback changes is not overwritten
    // afterwards. Nested tweens keep isPlaying and are not killed here, as their sequence may run
    // them again.
    tween.complete = true;
    if (!tween.isNested()) tween.isPlaying = false;
    if (ownCallbacks) {
        Fire(tween, &TweenData::onComplete);
        if (!Still(tween, stamp) || !tween.complete) return;
    }
    if (!tween.isNested() && tween.autoKill) engine.Kill(tween);
}

// ---- tweens ----

void TweenEngine::Timeline::MoveTweener(TweenData& tween, double to, bool forward, bool ownCallbacks)
{
    const std::uint32_t stamp = tween.moveStamp;
    if (!Begin(tween, forward, ownCallbacks) || !Still(tween, stamp)) return;
    // Read after Begin, whose callback may move the tween, and before the position changes.
    const int loopsBefore = LoopsDone(tween);
    tween.position = std::clamp(to, 0.0, tween.total());
    Apply(tween, forward);
    if (ownCallbacks) {
        Fire(tween, &TweenData::onUpdate);
        if (!Still(tween, stamp)) return;
    }
    Arrive(tween, forward, loopsBefore, ownCallbacks);
}

void TweenEngine::Timeline::Apply(TweenData& tween, bool forward)
{
    if (tween.targetGone()) return;
    const int loops = tween.timingLoops();
    int loop = 0;
    float fraction = 0.0f;
    if (tween.duration <= 0.0f) {
        // No length: at its end moving forwards, at its start moving back.
        fraction = forward ? 1.0f : 0.0f;
        loop = forward && loops > 0 ? loops - 1 : 0;
    } else if (loops > 0 && tween.position >= tween.total()) {
        // Position 6 of three 2-second loops would divide into loop 3 at fraction 0 and snap back
        // to a start; the end of the last loop is meant.
        loop = loops - 1;
        fraction = 1.0f;
    } else {
        loop = LoopIndex(tween.position, tween.duration);
        fraction = static_cast<float>((tween.position - static_cast<double>(loop) * tween.duration) / tween.duration);
    }
    // Mirrored before easing, so the way back retraces the same eased values. At 2.5 of 2-second
    // loops, loop 1 has fraction 0.25, which becomes 0.75.
    if (tween.loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
    int increments = tween.loopType == LoopType::Incremental ? loop : 0;
    // In loop 2 of an incremental sequence, a child with three incremental loops, now in its own
    // loop 1, gets 1 + 2 * 3 = 7 changes.
    increments += tween.parentIncrements * RunIncrements(tween);
    tween.value->Apply(tween.ease.Evaluate(fraction), increments);
}

// ---- sequences ----

void TweenEngine::Timeline::Lock(TweenData& sequence)
{
    // The sort is stable so that elements starting together keep the order in which they were
    // added.
    std::stable_sort(sequence.elements.begin(), sequence.elements.end(),
                     [](const SequenceElement& a, const SequenceElement& b) { return a.startSeconds < b.startSeconds; });
    sequence.locked = true;
}

void TweenEngine::Timeline::MoveSequence(TweenData& sequence, double to, bool forward, bool ownCallbacks,
                                         bool innerCallbacks)
{
    const std::uint32_t stamp = sequence.moveStamp;
    if (!sequence.locked) Lock(sequence);
    if (!Begin(sequence, forward, ownCallbacks) || !Still(sequence, stamp)) return;
    const int loopsBefore = LoopsDone(sequence);
    to = std::clamp(to, 0.0, sequence.total());
    if (sequence.duration <= 0.0f) {
        // Only callbacks and instant tweens: one pass at time 0.
        if (forward) {
            // The first pass goes from -1 to 0 and meets the elements at time 0; later ones go
            // from 0 to 0, which moves nothing, so callbacks do not repeat.
            MoveWithin(sequence, sequence.cyclePos < 0.0 ? -1.0 : 0.0, 0.0, innerCallbacks);
            sequence.cyclePos = 0.0;
        } else {
            RewindElements(sequence);
        }
        sequence.position = 0.0;
    } else if (forward) {
        ForwardCycles(sequence, to, innerCallbacks);
    } else {
        BackwardCycles(sequence, to, innerCallbacks);
    }
    if (!Still(sequence, stamp)) return;
    if (!forward && sequence.position <= 0.0) {
        // Back at the start, the pass counts as not begun, so the next forward move meets the
        // elements at time 0 again.
        sequence.cycle = 0;
        sequence.cyclePos = -1.0;
    }
    if (ownCallbacks) {
        Fire(sequence, &TweenData::onUpdate);
        if (!Still(sequence, stamp)) return;
    }
    Arrive(sequence, forward, loopsBefore, ownCallbacks);
}

void TweenEngine::Timeline::ForwardCycles(TweenData& sequence, double to, bool innerCallbacks)
{
    const std::uint32_t stamp = sequence.moveStamp;
    const double length = sequence.duration;
    const int loops = sequence.timingLoops();
    while (Still(sequence, stamp)) {
        const double cycleStart = sequence.cycle * length;
        const bool lastCycle = loops > 0 && sequence.cycle >= loops - 1;
        // Landing exactly on a loop's end stays in that loop; the next one begins with the next
        // step forward.
        if (to <= cycleStart + length || lastCycle) {
            const double local = std::min(to - cycleStart, length);
            MoveCycle(sequence, sequence.cyclePos, local, innerCallbacks);
            sequence.cyclePos = local;
            sequence.position = cycleStart + local;
            return;
        }
        MoveCycle(sequence, sequence.cyclePos, length, innerCallbacks);
        if (!Still(sequence, stamp)) return;
        // A long step over many short loops goes straight to the loop it ends in.
        double next = sequence.cycle + 1;
        // With three 2-second loops and a step from 1 to 5, loop 0 is finished, loop 1 is skipped
        // along with its callbacks, and loop 2 runs to 1. The outer max makes the loop number grow
        // each time round, so the walk ends.
        next = std::max(next, std::min(std::floor(to / length), kMaxLoopIndex));
        if (loops > 0) next = std::min(next, static_cast<double>(loops - 1));
        BeginCycle(sequence, static_cast<int>(next));
    }
}

void TweenEngine::Timeline::BackwardCycles(TweenData& sequence, double to, bool innerCallbacks)
{
    const std::uint32_t stamp = sequence.moveStamp;
    const double length = sequence.duration;
    while (Still(sequence, stamp)) {
        const double cycleStart = sequence.cycle * length;
        // cyclePos is -1 before a pass begins, which is no time to walk back from.
        const double from = std::max(sequence.cyclePos, 0.0);
        if (to >= cycleStart) {
            const double local = to - cycleStart;
            if (local < from) MoveCycle(sequence, from, local, innerCallbacks);
            sequence.cyclePos = local;
            sequence.position = to;
            return;
        }
        MoveCycle(sequence, from, 0.0, innerCallbacks);
        if (!Still(sequence, stamp)) return;
        // From position 5 back to 1 with 2-second loops, loop 2 is wound to its start and loop 0
        // is entered next at its end. Loop 0 starts at 0 and `to` is not negative, so the walk
        // ends there at the latest.
        const double previous = std::max(0.0, std::min(sequence.cycle - 1.0, std::floor(to / length)));
        EndCycleBackward(sequence, static_cast<int>(previous));
    }
}

// Where the elements stand in sequence time: loops of a yoyo run mirrored, the odd ones from the end.
void TweenEngine::Timeline::BeginCycle(TweenData& sequence, int next)
{
    const double length = sequence.duration;
    if (sequence.loopType == LoopType::Yoyo) {
        const double standing = sequence.cycle % 2 == 1 ? 0.0 : length;
        const double wanted = next % 2 == 1 ? length : 0.0;
        // From loop 0 to loop 1 both are at the full length and nothing moves. A jump from loop 0
        // to loop 2 has to bring the elements back to 0 first, without callbacks.
        if (standing != wanted) MoveWithin(sequence, standing, wanted, false);
        sequence.cycle = next;
        sequence.cyclePos = 0.0;   // the turning point was passed already: its callbacks do not run twice
        return;
    }
    RewindElements(sequence);
    // Must follow the rewind, which sets the increments inside nested sequences back to 0.
    if (sequence.loopType == LoopType::Incremental) SetIncrements(sequence, next);
    sequence.cycle = next;
    sequence.cyclePos = -1.0;
}

void TweenEngine::Timeline::EndCycleBackward(TweenData& sequence, int previous)
{
    const double length = sequence.duration;
    if (sequence.loopType == LoopType::Yoyo) {
        const double standing = sequence.cycle % 2 == 1 ? length : 0.0;
        const double wanted = previous % 2 == 1 ? 0.0 : length;
        if (standing != wanted) MoveWithin(sequence, standing, wanted, false);
    } else {
        // Set before the elements move, so that they are applied with the offsets of the loop
        // being entered.
        if (sequence.loopType == LoopType::Incremental) SetIncrements(sequence, previous);
        // The elements stand at their starts here; they are played silently to their ends so that
        // the backward walk has something to take back.
        MoveWithin(sequence, 0.0, length, false);
    }
    sequence.cycle = previous;
    sequence.cyclePos = length;
}

void TweenEngine::Timeline::MoveCycle(TweenData& sequence, double fromLocal, double toLocal, bool innerCallbacks)
{
    if (sequence.loopType == LoopType::Yoyo && sequence.cycle % 2 == 1) {
        const double length = sequence.duration;
        // In an odd yoyo loop of 2 seconds, going from 0.5 to 1.5 walks the elements from 1.5 down
        // to 0.5.
        MoveWithin(sequence, fromLocal < 0.0 ? length : length - fromLocal, length - toLocal, innerCallbacks);
        return;
    }
    MoveWithin(sequence, fromLocal, toLocal, innerCallbacks);
}

// `from` is -1 when nothing of the pass was met yet, so elements and callbacks at time 0 are met.
void TweenEngine::Timeline::MoveWithin(TweenData& sequence, double from, double to, bool innerCallbacks)
{
    if (to > from) {
        MoveElementsForward(sequence, from, to, innerCallbacks);
    } else if (to < from) {
        MoveElementsBackward(sequence, from, to, innerCallbacks);
    }
}

void TweenEngine::Timeline::MoveElementsForward(TweenData& sequence, double from, double to, bool innerCallbacks)
{
    const std::uint32_t stamp = sequence.moveStamp;
    for (std::size_t i = 0; i < sequence.elements.size() && Still(sequence, stamp); ++i) {
        SequenceElement& element = sequence.elements[i];
        if (element.slot == 0) {
            // The range leaves out `from` and includes `to`, so steps 0 to 1 and 1 to 2 fire a
            // callback at 1 once. The backward walk likewise includes its target and leaves out
            // its origin.
            if (innerCallbacks && from < element.startSeconds && element.startSeconds <= to) {
                FireElement(sequence, element);
            }
            continue;
        }
        TweenData& child = engine.At(element.slot);
        const double childStart = element.startSeconds + child.delay;
        if (to < childStart) continue;
        const double childTotal = child.total();
        const double local = std::min(to - childStart, childTotal);
        const bool atStart = !child.started || (child.position <= 0.0 && !child.complete);
        // The last case catches zero-length children, whose position cannot advance but which
        // still have to complete.
        const bool moves = !child.started || local > child.position || (local >= childTotal && !child.complete);
        if (!moves) continue;
        // onPlay runs when the child leaves its start, and a child killed by it is not moved.
        if (innerCallbacks && atStart && !Fire(child, &TweenData::onPlay)) continue;
        Move(child, local, true, innerCallbacks, innerCallbacks);
    }
}

void TweenEngine::Timeline::MoveElementsBackward(TweenData& sequence, double from, double to, bool innerCallbacks)
{
    const std::uint32_t stamp = sequence.moveStamp;
    // Later elements are taken back first, so where several animate the same property the earliest
    // one writes last and its value stands.
    for (std::size_t i = sequence.elements.size(); i-- > 0 && Still(sequence, stamp);) {
        SequenceElement& element = sequence.elements[i];
        if (element.slot == 0) {
            if (innerCallbacks && to <= element.startSeconds && element.startSeconds < from) {
                FireElement(sequence, element);
            }
            continue;
        }
        TweenData& child = engine.At(element.slot);
        if (!child.started) continue;
        const double childStart = element.startSeconds + child.delay;
        const double childTotal = child.total();
        const double local = std::clamp(to - childStart, 0.0, childTotal);
        // A zero-length child stays at position 0, so only its complete flag and the time before
        // its start show that it must be undone.
        const bool instantUndone = childTotal <= 0.0 && child.complete && to < childStart;
        if (local < child.position || instantUndone) Move(child, local, false, innerCallbacks, innerCallbacks);
    }
}

void TweenEngine::Timeline::RewindElements(TweenData& sequence)
{
    const std::uint32_t stamp = sequence.moveStamp;
    // Last to first, so a property shared by several elements ends at the start value of the
    // earliest.
    for (std::size_t i = sequence.elements.size(); i-- > 0 && Still(sequence, stamp);) {
        const SequenceElement& element = sequence.elements[i];
        if (element.slot == 0) continue;
        TweenData& child = engine.At(element.slot);
        RewindToStart(child);
    }
}

void TweenEngine::Timeline::SetIncrements(TweenData& sequence, int increments)
{
    for (const SequenceElement& element : sequence.elements) {
        if (element.slot == 0) continue;
        TweenData& child = engine.At(element.slot);
        // Only recorded here; the value changes when the child is next applied.
        child.parentIncrements = increments;
        if (child.isSequence) SetIncrements(child, increments);
    }
}
