// The short bar animation shown before an ad; the manager switches it directly, outside the popup pipeline.
// It runs on real time, only while its canvas is on, and frames longer than 0.1 s do not advance it; when its
// time is up it stops and raises AdsIntroFinished.
#pragma once

#include <vector>

#include "platform/canvas.h"
#include "platform/event.h"
#include "ui/navigation/AdsIntroAnimBar.h"
#include "ui/navigation/NavPopUp.h"

class UIAdsIntro : public NavPopUp {
public:
    static constexpr float kLongestFrame = 0.1f;
    static inline Event<> AdsIntroFinished;

    void Animate();
    void StopAnimate();

    float timeToFinishAnim = 1.25f;
    float globalScaleTime = 1.0f;
    bool showDebug = false;
    Ref<CanvasGroup> own_canvasGroup;
    std::vector<Ref<AdsIntroAnimBar>> animBars;
    float _time = -1.0f;

protected:
    void Awake() override;
    void Update() override;
};
