// The letterbox bars of a cinematic. Show brings the bars in; with a skip continuation it also shows the skip
// button, which answers only from 2 s of real time after the bars came in (a tap before that is ignored) and
// runs the continuation once. Hide takes the bars and the button away.
#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/object.h"

class Button;

class UICinematicBars : public Component {
public:
    static constexpr double kSkipDelaySeconds = 2.0;

    // Hidden: bars and skip button off, the skip button's tap bound to OnSkip.
    void Initialize();
    void Show(std::function<void()> onSkipped);
    void Hide();
    void OnSkip();

    Ref<GameObject> topBar;
    Ref<GameObject> bottomBar;
    Ref<Button> skipButton;
    bool active = false;

private:
    void SetBars(bool state);

    std::function<void()> onSkip;
    double shownAt = 0.0;
    bool initialized = false;
};
