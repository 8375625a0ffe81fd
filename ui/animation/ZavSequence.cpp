/*
 * Builds the step list into one tween sequence and controls it through a handle that is checked
 * for being active before use. The setUp flag lets playing and setting up share a single build
 * until KillSequence clears it or ForceSetup builds again. Until firstCompletion is set by a play,
 * the start and completion triggers raise nothing.
 */
#include "ui/animation/ZavSequence.h"

#include "platform/engine.h"
#include "platform/tween.h"
#include "ui/animation/StepTween.h"

void ZavSequence::Awake()
{
    OnAwake.Raise();
}

void ZavSequence::Start()
{
    StartRoutine(PlayOnAwakeRoutine());
}

Routine ZavSequence::PlayOnAwakeRoutine()
{
    // Playing waits a frame after Start, and playOnAwake is read only then, so it can still be
    // changed in between.
    co_await NextFrame{};
    if (playOnAwake) PlaySequence();
}

// The component owns its sequence: it leaves it at its end state and does not leave it behind in the engine.
void ZavSequence::OnDestroy()
{
    if (!sequence.IsActive()) return;
    sequence.Complete();
    sequence.Kill();
}

bool ZavSequence::InternalSequenceSetup()
{
    // An empty list leaves setUp false, so a later play tries the build again.
    if (sequenceSteps.empty()) return false;
    sequence = Tweens(engine()).CreateSequence();
    for (std::size_t i = 0; i < sequenceSteps.size(); ++i) AddStep(i);
    const Ref<ZavSequence> self(*this);
    sequence.OnComplete([self] {
        // The reference is tested when the callback runs, since the component may be gone by then.
        if (self) self->TriggerOnSequenceComplete();
    });
    sequence.SetLoops(loops, loopType);
    // A finished sequence has to stay alive, or the next play would have nothing to restart.
    sequence.SetAutoKill(false);
    return true;
}

// The step's callbacks reach it through the component and its index, so a later edit of the list never leaves
// a callback holding a moved step.
void ZavSequence::AddStep(std::size_t index)
{
    ZavSequenceStep& step = sequenceSteps[index];
    const Ref<ZavSequence> self(*this);
    auto raise = [self, index](Event<> ZavSequenceStep::*which) -> std::function<void()> {
        return [self, index, which] {
            if (self && index < self->sequenceSteps.size()) (self->sequenceSteps[index].*which).Raise();
        };
    };
    // Listeners are looked at only during the build; a step without authored ones at that moment
    // gets no callback for that event.
    const bool hasPre = step.onPreTween.HasAuthoredListeners();
    const bool hasPost = step.onPostTween.HasAuthoredListeners();
    Tween tween = MakeStepTween(step, hasPre ? raise(&ZavSequenceStep::onPreTween) : std::function<void()>(),
                                hasPost ? raise(&ZavSequenceStep::onPostTween) : std::function<void()>());
    // A step that yields no tween is left out whole, with its callback and its delay.
    if (!tween.IsActive()) return;
    if (hasPre) sequence.AppendCallback(raise(&ZavSequenceStep::onPreTween));
    if (step.join) {
        sequence.Join(tween);
    } else {
        sequence.Append(tween);
    }
    if (step.postDelay > 0.0f) sequence.AppendInterval(step.postDelay);
}

void ZavSequence::PlaySequence()
{
    if (!setUp) setUp = InternalSequenceSetup();
    if (!sequence.IsActive()) return;
    // A sequence last played by PlayReverse still points backwards and has to be turned round
    // first.
    if (sequence.IsBackwards()) sequence.Flip();
    if (!sequence.IsComplete()) {
        // Must come before firstCompletion is set, so this jump to the end raises no completion
        // event. A play that interrupts a running sequence takes this branch too and starts it
        // over.
        sequence.Complete(false);
        firstCompletion = true;
        OnSequenceStart.Raise();
    } else if (firstCompletion) {
        OnSequenceStart.Raise();
    }
    sequence.Restart(true);
}

void ZavSequence::PlayReverse()
{
    // A request to reverse is ignored while the sequence is still playing.
    if (!sequence.IsActive() || sequence.IsPlaying()) return;
    sequence.PlayBackwards();
}

void ZavSequence::PauseSequence()
{
    if (!sequence.IsActive()) return;
    sequence.Pause();
    // Targets end up at their final state, not at the frame where the pause came.
    sequence.Complete();
}

void ZavSequence::ForceFinish()
{
    if (sequence.IsActive()) sequence.Complete();
}

void ZavSequence::ForceCompletion()
{
    // Unlike ForceFinish, this leaves a sequence that is not playing where it is.
    if (isPlaying()) sequence.Complete();
}

void ZavSequence::ForceInit()
{
    if (sequence.IsActive()) sequence.Rewind(true);
}

void ZavSequence::Restart()
{
    if (sequence.IsActive()) sequence.Restart(true);
}

void ZavSequence::SetupSequence()
{
    if (!setUp) setUp = InternalSequenceSetup();
}

void ZavSequence::ForceSetup()
{
    if (sequence.IsActive()) {
        // Marked before the kill, which ends the old sequence without completing it.
        sequence.SetRecyclable(true);
        sequence.Kill();
    }
    setUp = InternalSequenceSetup();
}

void ZavSequence::KillSequence()
{
    if (sequence.IsActive()) {
        // With isOut false the targets are taken to their end state first; otherwise they stay
        // where they are.
        if (!isOut) sequence.Complete();
        sequence.Kill();
    }
    // Makes the next play or set-up build from the current steps.
    setUp = false;
}

bool ZavSequence::isPlaying() const
{
    return sequence.IsActive() && sequence.IsPlaying();
}

float ZavSequence::seqDuration()
{
    if (lateSetup && !setUp) {
        // A trial build only to measure the length. It is killed at once and setUp stays false, so
        // the real build still happens later.
        if (!InternalSequenceSetup()) return 0.0f;
        const float duration = sequence.Duration(true);
        sequence.Kill();
        return duration;
    }
    return sequence.IsActive() ? sequence.Duration(true) : 0.0f;
}

void ZavSequence::TriggerOnSequenceStart()
{
    if (firstCompletion) OnSequenceStart.Raise();
}

void ZavSequence::TriggerOnSequenceComplete()
{
    if (firstCompletion) OnSequenceComplete.Raise();
}
