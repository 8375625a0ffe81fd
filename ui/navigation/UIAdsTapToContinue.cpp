/*
 * Fades a canvas group in with a routine and reveals the label at the end. Animate and StopAnimate
 * both go through Prepare, which sets the group up on the first call only, and both drop a running
 * fade first.
 */
#include "ui/navigation/UIAdsTapToContinue.h"

#include "platform/engine.h"

void UIAdsTapToContinue::Prepare()
{
    if (started) return;
    canvasGroup = GetComponent<CanvasGroup>();
    if (!canvasGroup) canvasGroup = &gameObject().AddComponent<CanvasGroup>();
    routine = {};
    started = true;
    HideAll();
}

void UIAdsTapToContinue::HideAll()
{
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    if (taTapToContinueLabel) taTapToContinueLabel->SetActive(false);
}

void UIAdsTapToContinue::Animate()
{
    Prepare();
    HideAll();
    if (routine) StopRoutine(routine);
    routine = StartRoutine(FadeIn());
}

void UIAdsTapToContinue::StopAnimate()
{
    Prepare();
    if (routine) StopRoutine(routine);
    routine = {};
    HideAll();
}

Routine UIAdsTapToContinue::FadeIn()
{
    co_await WaitFrames{kFramesBeforeFade};
    while (canvasGroup && canvasGroup->alpha() < 1.0f) {
        canvasGroup->SetAlpha(canvasGroup->alpha() + kFadeRate * engine().time().unscaledDeltaTime());
        // Testing again after the step lets the label appear in the same frame that reaches full
        // alpha, without one more wait.
        if (canvasGroup->alpha() >= 1.0f) break;
        co_await NextFrame{};
    }
    if (taTapToContinueLabel) taTapToContinueLabel->SetActive(true);
}
