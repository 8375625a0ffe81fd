// Moving tweens and sequences along their time: loops, directions, the elements of sequences and the callbacks
// met on the way. Nothing here knows about frames or clocks; the engine's step and the controls call Move.
#pragma once

#include <exception>

#include "platform/tween.h"
#include "platform/tween/tween_data.h"

class TweenEngine::Timeline {
public:
    explicit Timeline(TweenEngine& owner) : engine(owner) {}

    // Moves a tween or sequence to `to` seconds (clamped to its length), forwards or backwards.
    // ownCallbacks: its start, update, loop and complete callbacks; innerCallbacks: those met inside a sequence.
    void Move(TweenData& tween, double to, bool forward, bool ownCallbacks, bool innerCallbacks);
    // Runs one callback of the tween. It may do anything to the tween (even kill it or replace this very
    // callback); the result says whether the tween is still alive.
    bool Fire(TweenData& tween, Tween::Callback TweenData::*which);
    // Back to the very start without callbacks: values to their start, every element of a sequence too.
    void RewindToStart(TweenData& tween);

private:
    bool Begin(TweenData& tween, bool forward, bool ownCallbacks);
    void MoveTweener(TweenData& tween, double to, bool forward, bool ownCallbacks);
    void Apply(TweenData& tween, bool forward);
    void MoveSequence(TweenData& sequence, double to, bool forward, bool ownCallbacks, bool innerCallbacks);
    void ForwardCycles(TweenData& sequence, double to, bool innerCallbacks);
    void BackwardCycles(TweenData& sequence, double to, bool innerCallbacks);
    void BeginCycle(TweenData& sequence, int next);
    void EndCycleBackward(TweenData& sequence, int previous);
    void MoveCycle(TweenData& sequence, double fromLocal, double toLocal, bool innerCallbacks);
    void MoveWithin(TweenData& sequence, double from, double to, bool innerCallbacks);
    void MoveElementsForward(TweenData& sequence, double from, double to, bool innerCallbacks);
    void MoveElementsBackward(TweenData& sequence, double from, double to, bool innerCallbacks);
    void RewindElements(TweenData& sequence);
    void SetIncrements(TweenData& sequence, int increments);
    void Arrive(TweenData& tween, bool forward, int loopsBefore, bool ownCallbacks);
    bool FireElement(TweenData& sequence, SequenceElement& element);
    static int LoopsDone(const TweenData& tween);
    static void Lock(TweenData& sequence);

    TweenEngine& engine;
};

template <class Operation>
void TweenEngine::Guarded(TweenData& tween, Operation&& operation)
{
    try {
        operation();
    } catch (...) {
        host.ReportException(std::current_exception(), nullptr);
        if (defaults.safeMode) Kill(tween);
    }
}
