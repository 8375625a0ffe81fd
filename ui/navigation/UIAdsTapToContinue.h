// The overlay after a rewarded video: it fades in over a quarter second, three frames after it is asked to,
// and then shows its tap-to-continue label. The manager switches it directly, outside the popup pipeline.
#pragma once

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "ui/navigation/NavPopUp.h"

class UIAdsTapToContinue : public NavPopUp {
public:
    static constexpr float kFadeRate = 4.0f;   // alpha per second
    static constexpr int kFramesBeforeFade = 3;

    void Animate();
    void StopAnimate();

    Ref<GameObject> taTapToContinueLabel;
    Ref<CanvasGroup> canvasGroup;
    RoutineHandle routine;
    bool started = false;

private:
    void Prepare();
    void HideAll();
    Routine FadeIn();
};
