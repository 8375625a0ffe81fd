/*
 * Pointer down and up each start a scale tween and kill the opposite one, so the two do not pull
 * on the target together.
 */
#include "ui/widgets/UIButtonBlop.h"

#include "platform/tween_shortcuts.h"

void UIButtonBlop::Awake()
{
    btn = GetComponent<Button>();
    if (!tweenTarget) tweenTarget = GetComponent<RectTransform>();
    // Both tweens work from this stored rest scale, so quick repeated presses do not shrink the
    // target further.
    if (tweenTarget) orgScale = tweenTarget->transform().localScale();
}

void UIButtonBlop::OnPointerDown(PointerEventData& eventData)
{
    (void)eventData;
    if (!btn || !btn->interactable() || !tweenTarget) return;
    if (tOut.IsPlaying()) tOut.Kill();
    tIn = DOScale(tweenTarget->transform(), orgScale * targetScaleValue, kBlopSeconds).SetEase(Ease::Linear).SetAutoKill(true);
    tIn.Play();
}

void UIButtonBlop::OnPointerUp(PointerEventData& eventData)
{
    (void)eventData;
    // Unlike the press, the release ignores interactable, so a button switched off while held
    // still returns to size.
    if (!tweenTarget) return;
    if (tIn.IsPlaying()) tIn.Kill();
    tOut = DOScale(tweenTarget->transform(), orgScale, kBlopSeconds).SetEase(Ease::Linear).SetAutoKill(true);
    tOut.Play();
}

void UIButtonBlop::OnDisable()
{
    if (tIn.IsPlaying()) tIn.Kill();
    if (tOut.IsPlaying()) tOut.Kill();
    if (tweenTarget) tweenTarget->transform().SetLocalScale(orgScale);
}
