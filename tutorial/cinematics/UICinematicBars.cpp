/*
 * Shows and hides the cinematic bars and guards the skip button. Show stores the skip action and
 * starts the delay that sets canSkip; OnSkipped runs the action after that delay and forgets it.
 * Hide leaves the bars active and blocking taps until the out-animation reports its end, when
 * OnHidden releases both.
 */
#include "tutorial/cinematics/UICinematicBars.h"

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/ui_widgets.h"
#include "ui/animation/ZavSequence.h"

void UICinematicBars::Initialize()
{
    active = false;
    if (CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
    }
    if (Button* button = skipButton.get()) {
        button->gameObject().SetActive(false);
        // Clearing first keeps a repeated Initialize from running the handler twice per tap.
        button->onClick.RemoveAllListeners();
        button->onClick.Add(this, &UICinematicBars::OnSkipped);
    }
}

void UICinematicBars::Show(std::function<void()> onSkipped)
{
    active = true;
    SetTouchable(true);
    if (ZavSequence* in = inSequence.get()) in->PlaySequence();
    // The action is tested before the next line moves it away; an empty one hides the button.
    if (Button* button = skipButton.get()) button->gameObject().SetActive(static_cast<bool>(onSkipped));
    onSkip = std::move(onSkipped);
    canSkip = false;
    // A delay left from an earlier Show would open the skip too soon: shown at 0 s and again at
    // 1.5 s, it would allow taps at 2 s instead of 3.5 s.
    if (allowSkip) StopRoutine(allowSkip);
    allowSkip = StartRoutine(AllowSkipAfterDelay());
}

Routine UICinematicBars::AllowSkipAfterDelay()
{
    co_await WaitForSeconds{kSkipDelaySeconds};
    canSkip = true;
}

void UICinematicBars::OnSkipped()
{
    if (!onSkip || !canSkip) return;
    // The action is taken out and the member cleared before the call, so a second tap does nothing
    // and an action that calls Show can store a new one.
    const std::function<void()> skipped = std::move(onSkip);
    onSkip = nullptr;
    skipped();
}

void UICinematicBars::Hide()
{
    ZavSequence* out = outSequence.get();
    if (!out) {
        OnHidden();
        return;
    }
    // The weak check in the listener matters because the bars may be destroyed before the
    // animation completes.
    const Ref<UICinematicBars> self(*this);
    out->OnSequenceComplete.RemoveAllListeners();
    out->OnSequenceComplete.Add(EventKey::Explicit(this), [self] {
        if (self) self->OnHidden();
    });
    out->PlaySequence();
}

// Hidden bars take no taps: the HUD's buttons under them stay usable.
void UICinematicBars::OnHidden()
{
    active = false;
    SetTouchable(false);
}

void UICinematicBars::SetTouchable(bool touchable)
{
    if (CanvasGroup* group = canvasGroup.get()) group->SetBlocksRaycasts(touchable);
}
