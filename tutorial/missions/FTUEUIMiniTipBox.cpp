#include "tutorial/missions/FTUEUIMiniTipBox.h"

namespace {
constexpr std::uint64_t kHideListener = 1;
}

void FTUEUIMiniTipBox::Initialize()
{
    Deactivate();
    isShowing = false;
}

void FTUEUIMiniTipBox::Show()
{
    isShowing = true;
    Activate();
    if (sequenceIN) sequenceIN->PlaySequence();
}

void FTUEUIMiniTipBox::Show(const std::string& text)
{
    if (lbText) lbText->SetText(text);
    Show();
}

// The out animation's complete event keeps only this box's listener, so a later Hide replaces the continuation
// of an earlier one that has not finished: the last request wins. Replaying the animation completes the run
// under way, so the listener is added after the replay and runs once. An out animation without steps never
// completes, so the box then hides at once instead of waiting for it for ever.
void FTUEUIMiniTipBox::Hide(std::function<void()> onFinish)
{
    if (!isShowing || !sequenceOUT || sequenceOUT->sequenceSteps.empty()) {
        FinishHide(onFinish);
        return;
    }
    sequenceOUT->OnSequenceComplete.RemoveAllListeners();
    sequenceOUT->PlaySequence();
    sequenceOUT->OnSequenceComplete.Add(*this, kHideListener, [this, onFinish] {
        if (sequenceOUT) sequenceOUT->OnSequenceComplete.Remove(EventKey::Explicit(this, kHideListener));
        FinishHide(onFinish);
    });
}

void FTUEUIMiniTipBox::Activate()
{
    SetVisible(true);
}

void FTUEUIMiniTipBox::Deactivate()
{
    SetVisible(false);
}

void FTUEUIMiniTipBox::SetVisible(bool visible)
{
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
    canvasGroup->SetBlocksRaycasts(visible);
    canvasGroup->SetInteractable(visible);
}

void FTUEUIMiniTipBox::FinishHide(const std::function<void()>& onFinish)
{
    Deactivate();
    isShowing = false;
    if (onFinish) onFinish();
}
