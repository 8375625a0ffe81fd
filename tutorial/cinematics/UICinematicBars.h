// The letterbox bars of the tutorial cinematics, under the HUD. Show brings them in with their in-animation;
// with a skip action it also shows the skip button, which refuses taps for the first 2 s of game time and runs
// the action once. Hide plays the out-animation, after which the bars are no longer active.
#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class Button;
class CanvasGroup;
class ZavSequence;

class UICinematicBars : public Component {
public:
    static constexpr float kSkipDelaySeconds = 2.0f;

    bool active = false;
    Ref<CanvasGroup> canvasGroup;
    Ref<Button> skipButton;
    Ref<ZavSequence> inSequence;
    Ref<ZavSequence> outSequence;
    bool canSkip = false;

    void Initialize();
    void Show(std::function<void()> onSkipped);
    void Hide();
    void OnSkipped();

private:
    Routine AllowSkipAfterDelay();
    void OnHidden();
    void SetTouchable(bool touchable);

    std::function<void()> onSkip;
    RoutineHandle allowSkip;
};
