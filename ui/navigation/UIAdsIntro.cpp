/*
 * Runs the intro as a small clock over a set of bars. Animate starts the bars and sets _time to 0,
 * Update advances it, and StopAnimate sets it to -1, which means not running.
 */
#include "ui/navigation/UIAdsIntro.h"

#include "platform/engine.h"

void UIAdsIntro::Awake()
{
    NavPopUp::Awake();
    if (!own_canvasGroup) own_canvasGroup = GetComponent<CanvasGroup>();
    if (own_canvasGroup) own_canvasGroup->SetAlpha(0.0f);
    for (AdsIntroAnimBar* bar : gameObject().GetComponentsInChildren<AdsIntroAnimBar>(true)) animBars.emplace_back(bar);
    _time = -1.0f;
}

void UIAdsIntro::Animate()
{
    for (const Ref<AdsIntroAnimBar>& bar : animBars) {
        if (!bar) continue;
        bar->globalScale = globalScaleTime;
        bar->ConfigureToStart();
        bar->animate = true;
    }
    if (own_canvasGroup) own_canvasGroup->SetAlpha(1.0f);
    _time = 0.0f;
}

void UIAdsIntro::StopAnimate()
{
    for (const Ref<AdsIntroAnimBar>& bar : animBars) {
        if (bar) bar->animate = false;
    }
    _time = -1.0f;
}

void UIAdsIntro::Update()
{
    const float delta = engine().time().unscaledDeltaTime();
    if (!canvas || !canvas->enabled() || delta > kLongestFrame) return;
    if (showDebug && _time > 0.0f) engine().log().Info("Ads intro time " + std::to_string(_time));
    if (_time < 0.0f) return;
    // With timeToFinishAnim at 1.25, a globalScaleTime of 2 ends the intro after about 0.625 real
    // seconds.
    _time += delta * globalScaleTime;
    if (_time < timeToFinishAnim) return;
    // Stopping comes before the event, so a listener that calls Animate again is not undone.
    StopAnimate();
    AdsIntroFinished.Raise();
}
