#include "ui/toasts/UIEntryToast.h"

#include "platform/tween_ui_shortcuts.h"
#include "ui/animation/ZavSequenceManager.h"

void UIEntryToast::Awake()
{
    if (canvas) canvas->SetEnabled(false);
    rectTransform = GetComponent<RectTransform>();
    if (rectTransform) startPosition = rectTransform->anchoredPosition();
    isShowed = false;
    StartRoutine(RaycasterOffNextFrame());
}

Routine UIEntryToast::RaycasterOffNextFrame()
{
    co_await NextFrame{};
    if (graphicRaycaster && !isShowed) graphicRaycaster->SetEnabled(false);
}

void UIEntryToast::SetShown(bool on)
{
    if (canvas) canvas->SetEnabled(on);
    if (graphicRaycaster) graphicRaycaster->SetEnabled(on);
}

void UIEntryToast::Show()
{
    if (isShowed) return;
    isShowed = true;
    SetShown(true);
    if (!ZavSequenceManager::IsSystemEnabled() || !rectTransform) return;
    rectTransform->SetAnchoredPosition(startPosition + Vector2{0.0f, kShowFromY});
    DOAnchorPos(*rectTransform, startPosition, kSlideSeconds).SetEase(Ease::OutQuad).SetAutoKill(true).Play();
}

void UIEntryToast::Hide()
{
    if (!isShowed) return;
    if (!ZavSequenceManager::IsSystemEnabled() || !rectTransform) {
        isShowed = false;
        SetShown(false);
        return;
    }
    DOAnchorPos(*rectTransform, startPosition + Vector2{0.0f, kHideToY}, kSlideSeconds)
        .SetEase(Ease::OutQuad)
        .SetAutoKill(true)
        .OnComplete([self = Ref<UIEntryToast>(this)] {
            if (self) self->FinishHide();
        })
        .Play();
}

void UIEntryToast::FinishHide()
{
    isShowed = false;
    SetShown(false);
    if (rectTransform) rectTransform->SetAnchoredPosition(startPosition);
}
