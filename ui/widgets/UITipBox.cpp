/*
 * Setup stores the dialog, the continuation and the tap mode; Show then writes the text, plays the
 * in animation and may start watching for a tap, so Setup must come first. The end of the in
 * animation, a button, a screen tap or a caller can trigger Hide. Hide and ForceHide both lead to
 * OnHideFinish, which deactivates the box and runs the continuation.
 */
#include "ui/widgets/UITipBox.h"

#include "frame/LocalizationManager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "ui/widgets/UISound.h"
#include "ui/widgets/UIUtils.h"

using ZUNO::UI::UIUtils;

void UITipBox::Awake()
{
    if (!canvasg) canvasg = GetComponent<CanvasGroup>();
}

void UITipBox::Start()
{
    if (outAnim) outAnim->OnSequenceComplete.Add(this, &UITipBox::OnHideFinish);
}

void UITipBox::OnEnable() { LocalizationManager::OnLocalized.Add(this, &UITipBox::OnChangeLenguage); }

void UITipBox::OnDisable() { LocalizationManager::OnLocalized.Remove(this, &UITipBox::OnChangeLenguage); }

void UITipBox::Setup(bool autoHide, std::function<void()> onHide, const DialogEntry& dialog)
{
    OnHide = std::move(onHide);
    entry = dialog;
    tapMode = entry.tapMode;
    hasBeenTap = false;
    if (inAnim) {
        // A box that is set up again may still carry Hide from an earlier auto-hide Setup, which
        // would close it as soon as it had opened. This clears listeners added elsewhere too.
        inAnim->OnSequenceComplete.RemoveAllListeners();
        inAnim->OnSequenceComplete.Add(this, &UITipBox::OnInAnimCompleted);
    }
    isTapAvaliable = tapMode != TipBoxTap::NoTap;
    if (!canvasg) canvasg = GetComponent<CanvasGroup>();
    if (autoHide) {
        if (inAnim) inAnim->OnSequenceComplete.Add(this, &UITipBox::Hide);
        return;
    }
    if (tapMode != TipBoxTap::InButton) return;
    closeBtn = GetComponent<Button>();
    if (!closeBtn) return;
    // Removing first keeps one click registration however often Setup runs.
    closeBtn->onClick.Remove(this, &UITipBox::TapInButton);
    closeBtn->onClick.Add(this, &UITipBox::TapInButton);
}

void UITipBox::OnInAnimCompleted()
{
    isShowed = true;
    isTapAvaliable = true;
}

void UITipBox::Show()
{
    PreShow();
    showing = true;
    ZUNO::UI::PlayUISound(UI_SOUND_TYPE::SFX_Tipbox_In);
    if (inAnim) inAnim->PlaySequence();
    TapInScreen();
}

void UITipBox::PreShow()
{
    if (text) text->SetText(entry.GetTextLocalized());
}

void UITipBox::TapInButton()
{
    if (!isTapAvaliable && tapMode != TipBoxTap::InButton) return;
    hasBeenTap = true;
    Hide();
}

void UITipBox::TapInScreen()
{
    if (tapMode != TipBoxTap::InScreen) return;
    // Stopping the earlier watcher keeps two of them from reacting to the same tap.
    if (tapCorrutine) StopRoutine(tapCorrutine);
    tapCorrutine = StartRoutine(TapWatch());
}

// A finger already down when the first second ends must be lifted and pressed again.
Routine UITipBox::TapWatch()
{
    if (!isTapAvaliable) {
        tapCorrutine = {};
        co_return;
    }
    // Real time keeps this wait running while game time is paused.
    co_await WaitForSecondsRealtime{kTapIgnoredSeconds};
    const Input* input = Input::Of(engine());
    while (input && input->anyKey()) co_await NextFrame{};
    while (!input || !input->anyKeyDown()) co_await NextFrame{};
    // The flag stays true through one more frame and through the call to Hide, whose continuation
    // can run inside that call when there is no out animation.
    hasBeenTap = true;
    co_await NextFrame{};
    Hide();
    hasBeenTap = false;
    tapCorrutine = {};
}

void UITipBox::Hide()
{
    isTapAvaliable = false;
    // With no steps to play, the hide is finished directly instead of waiting for a completion
    // event.
    if (!outAnim || outAnim->sequenceSteps.empty()) {
        OnHideFinish();
        return;
    }
    outAnim->PlaySequence();
}

// The continuation is taken out before it runs, so a later ForceHide or a second completion cannot run it again.
void UITipBox::OnHideFinish()
{
    // The state is cleared before the continuation runs, so a continuation that shows this same
    // box again does not have its flags overwritten.
    showing = false;
    isShowed = false;
    UIUtils::DeactivateTipBox(this);
    std::function<void()> continuation = std::exchange(OnHide, nullptr);
    if (continuation) continuation();
}

void UITipBox::ForceHide()
{
    isTapAvaliable = false;
    // Finishes without waiting for the out animation, which is forced to its end afterwards.
    OnHideFinish();
    OnHide = nullptr;
    if (outAnim) outAnim->ForceCompletion();
}

void UITipBox::OnChangeLenguage()
{
    // A box that is not showing needs no update, because PreShow fetches the localized text at the
    // next Show.
    if (showing && text) text->SetText(entry.GetTextLocalized());
}
