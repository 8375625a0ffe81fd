// Drives a group of UI tween components together on scaled game time. A member that also has
// singleAnimation set keeps stepping itself on real time as well, so it advances twice per frame; the
// authored timings assume that.
#pragma once

#include <vector>

#include "platform/component.h"
#include "ui/animation/ZavUIFX_Tween.h"

class ZavUIFX_ComplexTween : public Component {
public:
    void PlayAnimation();
    void PauseResumeAnimation(bool pause);
    void IterateAnimation(float deltaTime);

    bool playOnAwake = false;
    std::vector<Ref<ZavUIFX_Tween>> fx_Array;
    bool canAnimate = false;

protected:
    void Start() override;
    void Update() override;
};
