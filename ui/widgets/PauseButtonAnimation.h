// The pause menu's buttons slide in from the right, each further one 400 units further out. The layout places
// them once and is then switched off so the slide can move them; the slide runs on real time, so it plays while
// the game is paused.
#pragma once

#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/ui_layout.h"

class PauseButtonAnimation : public Component {
public:
    static constexpr float kFirstOffset = 1500.0f;
    static constexpr float kOffsetStep = 400.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideRate = 8.0f;

    void DoAnimation();

    Ref<CanvasGroup> canvasGroup;
    Ref<VerticalLayoutGroup> layoutGroup;
    std::vector<float> finishPos;

protected:
    void Start() override;

private:
    Routine Animation();
};
