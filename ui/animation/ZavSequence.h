// An authored animation: a list of steps turned into one tween sequence, built once and replayed on demand.
// Every interface transition plays through it (screens, popups, panel children, toasts, tip boxes, beacons).
//
// The first play of a fresh sequence snaps every target to its end state without raising the completion
// event, then animates from the start; from then on every natural completion raises OnSequenceComplete and
// every play raises OnSequenceStart.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/tween_handle.h"
#include "platform/tween_sequence.h"
#include "ui/animation/ZavSequenceStep.h"

class ZavSequence : public Component {
public:
    void PlaySequence();
    void PlayReverse();
    void PauseSequence();
    void ForceFinish();
    void ForceCompletion();
    void ForceInit();
    void Restart();
    void SetupSequence();
    void ForceSetup();
    void KillSequence();
    Sequence GetSequence() const { return sequence; }

    bool isPlaying() const;
    // Total length including loops, seconds.
    float seqDuration();
    bool sequenceSetup() const { return setUp; }
    void SetSequenceSetup(bool value) { setUp = value; }

    void TriggerOnSequenceStart();
    void TriggerOnSequenceComplete();

    std::vector<ZavSequenceStep> sequenceSteps;
    int loops = 0;
    LoopType loopType = LoopType::Restart;
    bool lateSetup = false;
    Sequence sequence;
    bool firstCompletion = false;
    bool isOut = true;
    Event<> OnSequenceStart;
    Event<> OnSequenceComplete;
    Event<> OnAwake;
    bool playOnAwake = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool InternalSequenceSetup();
    void AddStep(std::size_t index);
    Routine PlayOnAwakeRoutine();

    bool setUp = false;
};
