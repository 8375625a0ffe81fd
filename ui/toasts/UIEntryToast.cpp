/*
 * Slides an entry panel in and out around the resting position that Awake records, so Awake has to
 * run before Show or Hide. Two pieces of state steer it: isShowed stays true until a hide has
 * finished, and an active hideSlide tells a closing panel from an open one. With the sequence
 * system off, or no RectTransform, the panel switches on and off in place.
 */
#include "ui/toasts/UIEntryToast.h"

#include "actionphase/hud/UIHUD.h"
#include "platform/tween_ui_shortcuts.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/input/ZAV_CarDashboard.h"
#include "vehicle/input/ZAV_CarDashboard_RichText.h"

namespace {

template <class Dashboard>
void ToggleDashboards(const UIHUD& hud, bool on)
{
    // The true argument includes inactive objects; without it a dashboard that was switched off
    // could not be found to switch it on again.
    for (Dashboard* dashboard : hud.gameObject().GetComponentsInChildren<Dashboard>(true)) dashboard->gameObject().SetActive(on);
}

}  // namespace

// The HUD's dashboard is every speed read-out on it: the digit meter and the plain panel.
void UIEntryToast::ToggleCarDashboard(bool on)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    const UIHUD* hud = navigation ? navigation->GetScreen<UIHUD>() : nullptr;
    if (!hud) return;
    ToggleDashboards<ZAV_CarDashboard>(*hud, on);
    ToggleDashboards<ZAV_CarDashboard_RichText>(*hud, on);
}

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
    // A Show within the first frame has already enabled the raycaster, and the isShowed test keeps
    // this late step from disabling it.
    if (graphicRaycaster && !isShowed) graphicRaycaster->SetEnabled(false);
}

void UIEntryToast::SetShown(bool on)
{
    if (canvas) canvas->SetEnabled(on);
    if (graphicRaycaster) graphicRaycaster->SetEnabled(on);
}

void UIEntryToast::Show()
{
    // Killing the slide keeps FinishHide from running, so isShowed is still true and the canvas
    // still on. The panel then glides back from wherever it had got to.
    if (hideSlide.IsActive()) {
        hideSlide.Kill();
        if (rectTransform) DOAnchorPos(*rectTransform, startPosition, kSlideSeconds).SetEase(Ease::OutQuad).SetAutoKill(true).Play();
        return;
    }
    if (isShowed) return;
    isShowed = true;
    SetShown(true);
    if (!ZavSequenceManager::IsSystemEnabled() || !rectTransform) return;
    // With a resting height of -50 the panel starts at 100 and slides down to -50.
    rectTransform->SetAnchoredPosition(startPosition + Vector2{0.0f, kShowFromY});
    DOAnchorPos(*rectTransform, startPosition, kSlideSeconds).SetEase(Ease::OutQuad).SetAutoKill(true).Play();
}

void UIEntryToast::Hide()
{
    if (!isShowed || hideSlide.IsActive()) return;
    if (!ZavSequenceManager::IsSystemEnabled() || !rectTransform) {
        isShowed = false;
        SetShown(false);
        return;
    }
    hideSlide = DOAnchorPos(*rectTransform, startPosition + Vector2{0.0f, kHideToY}, kSlideSeconds)
                    .SetEase(Ease::OutQuad)
                    .SetAutoKill(true)
                    .OnComplete([self = Ref<UIEntryToast>(this)] {
                        if (self) self->FinishHide();
                    });
    hideSlide.Play();
}

void UIEntryToast::FinishHide()
{
    isShowed = false;
    SetShown(false);
    // Put back after the canvas is off, so the jump is not seen and a later unanimated Show finds
    // the panel in place.
    if (rectTransform) rectTransform->SetAnchoredPosition(startPosition);
}
