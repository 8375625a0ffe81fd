/*
 * Shows and hides a list element, fading its canvas group in when asked; without a canvas group it
 * simply appears.
 */
#include "customization/workshop/UIGenericItem.h"

#include "platform/tween_ui_shortcuts.h"

void UIGenericItem::Awake()
{
    if (visualContent && !canvasGroup) canvasGroup = visualContent->GetComponent<CanvasGroup>();
}

void UIGenericItem::Show(bool anim, float delay)
{
    gameObject().SetActive(true);
    if (!anim || !canvasGroup) return;
    // Finishes a running fade first, so two tweens never write the same alpha.
    if (tween) tween.Complete();
    canvasGroup->SetAlpha(0.0f);
    tween = DOFade(*canvasGroup, 1.0f, duration);
    tween.SetDelay(delay).SetEase(ease).SetRecyclable(true).SetAutoKill(true);
    tween.Play();
}

void UIGenericItem::Hide() { gameObject().SetActive(false); }
