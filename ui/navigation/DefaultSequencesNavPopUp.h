// Ready-made popup animations: in, a fade from alpha 0 joined with a scale from 0.5, both to 1; out, a fade to
// 0 followed by a step that puts the alpha back to 1, so the next opening starts from a visible panel. Built at
// creation, never started on their own, kept after completion and driven by real time, so every opening and
// closing replays them. A missing group or panel leaves out the tween that needs it.
#pragma once

#include <functional>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/rect_transform.h"
#include "platform/tween_sequence.h"

class DefaultSequencesNavPopUp : public Component {
public:
    void SetupDefaultInSequence();
    void SetupDefaultOutSequence();
    // Replaces the sequence's completion callback.
    void SetDefaultInComplete(std::function<void()> callback);
    void SetDefaultOutComplete(std::function<void()> callback);
    bool IsInSequencePlaying() const;
    bool IsOutSequencePlaying() const;
    void PlayInSequence();
    void PlayOutSequence();

    Ref<CanvasGroup> popUpGroup;
    Ref<RectTransform> panelTransform;
    float transitionDuration = 0.5f;
    Sequence defaultInSequence;
    Sequence defaultOutSequence;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void Replay(Sequence& sequence);
};
