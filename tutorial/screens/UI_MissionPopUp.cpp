/*
 * Drives the popup's two animated parts, the mission panel and the mini tip box. The panel's
 * completion handlers are added just before a sequence plays and remove themselves when it ends,
 * so hiding disables the canvas only after the out animation. The tip box has its own path: a
 * click or a timer ends in UnShowMiniTipbox, which announces the close.
 */
#include "tutorial/screens/UI_MissionPopUp.h"

namespace ZUNO::FTUE {

void UI_MissionPopUp::ShowMissionInfo(MissionType missionType, bool useTransparent, bool showTip)
{
    // A hide may still be animating; its handler would disable the canvas that is enabled again
    // below.
    if (outSequence) outSequence->OnSequenceComplete.Remove(this, &UI_MissionPopUp::OnOutSequenceCompleted);
    if (transparentObject) transparentObject->SetActive(useTransparent);
    if (canvas) canvas->SetEnabled(true);
    UpdateIcon(missionType);
    if (inSequence) {
        // Removing first keeps a single subscription when the popup is shown again before the in
        // animation has ended.
        inSequence->OnSequenceComplete.Remove(this, &UI_MissionPopUp::OnInSequenceCompleted);
        inSequence->OnSequenceComplete.Add(this, &UI_MissionPopUp::OnInSequenceCompleted);
        inSequence->PlaySequence();
    }
    if (progressInfo_label) progressInfo_label->gameObject().SetActive(false);
    if (highLight) highLight->SetActive(true);
    showTipOnShow = showTip;
}

void UI_MissionPopUp::OnInSequenceCompleted()
{
    if (inSequence) inSequence->OnSequenceComplete.Remove(this, &UI_MissionPopUp::OnInSequenceCompleted);
    showTipOnShow = false;
}

void UI_MissionPopUp::UnShowMissionInfo()
{
    // Brings the in animation to its end before the out animation starts.
    if (inSequence) inSequence->ForceCompletion();
    if (!outSequence) return;
    outSequence->OnSequenceComplete.Remove(this, &UI_MissionPopUp::OnOutSequenceCompleted);
    outSequence->OnSequenceComplete.Add(this, &UI_MissionPopUp::OnOutSequenceCompleted);
    outSequence->PlaySequence();
}

void UI_MissionPopUp::OnOutSequenceCompleted()
{
    if (outSequence) outSequence->OnSequenceComplete.Remove(this, &UI_MissionPopUp::OnOutSequenceCompleted);
    if (canvas) canvas->SetEnabled(false);
}

void UI_MissionPopUp::ShowMiniTipbox(bool autoCloseAfter)
{
    // An open box returns here, so a second call neither replays the animation nor restarts a
    // running timer.
    if (!miniTipbox || MiniTipboxActive()) return;
    miniTipbox->SetActive(true);
    if (MiniTipboxSequence) MiniTipboxSequence->PlaySequence();
    // Drops an earlier timer, which could otherwise close the newly opened box too soon.
    StopRoutine(autoClose);
    if (autoCloseAfter) autoClose = StartRoutine(CloseMiniTipboxLater());
}

Routine UI_MissionPopUp::CloseMiniTipboxLater()
{
    co_await WaitForSeconds{kMiniTipboxAutoCloseSeconds};
    UnShowMiniTipbox();
}

void UI_MissionPopUp::UnShowMiniTipbox()
{
    if (!MiniTipboxActive()) return;
    StopRoutine(autoClose);
    // The reverse animation's end deactivates the box; without one it goes at once.
    if (MiniTipboxSequence) {
        MiniTipboxSequence->PlayReverse();
    } else {
        UnShowMiniTipboxComplete();
    }
    // Raised as the closing starts, so with a reverse animation listeners run while the box may
    // still be visible.
    MiniTipboxClosed.Raise(this);
}

void UI_MissionPopUp::UnShowMiniTipboxComplete()
{
    if (miniTipbox) miniTipbox->SetActive(false);
}

void UI_MissionPopUp::UnShowTIPComplete()
{
    if (miniTipbox) miniTipbox->SetActive(false);
}

void UI_MissionPopUp::OnButtonClick()
{
    // The highlight goes out at the first click and stays out until ShowMissionInfo turns it on
    // again.
    if (highLight) highLight->SetActive(false);
    if (MiniTipboxActive()) {
        UnShowMiniTipbox();
    } else {
        ShowMiniTipbox(true);
    }
}

void UI_MissionPopUp::OnAditionalTipClick() { UnShowMiniTipbox(); }

void UI_MissionPopUp::ShowProgressInfo()
{
    // The animation plays only when the line goes from hidden to shown; ShowMissionInfo hides it,
    // so each new showing can animate once.
    if (!progressInfo_label || progressInfo_label->gameObject().activeSelf()) return;
    progressInfo_label->gameObject().SetActive(true);
    if (progressInfoTween) progressInfoTween->Play();
}

void UI_MissionPopUp::UpdateTitle(const std::string& text)
{
    if (button_title) button_title->SetText(text);
}

void UI_MissionPopUp::UpdateText(const std::string& text)
{
    if (label) label->SetText(text);
}

void UI_MissionPopUp::UpdateMiniTipboxText(const std::string& text)
{
    if (miniTipbox_label) miniTipbox_label->SetText(text);
}

void UI_MissionPopUp::UpdateProgressText(const std::string& text, bool anim)
{
    if (progressInfo_label) progressInfo_label->SetText(text);
    if (anim && progressInfoTween) progressInfoTween->Play();
}

void UI_MissionPopUp::UpdateIcon(MissionType type)
{
    const auto at = static_cast<std::size_t>(type);
    // The cast makes a negative kind a huge index, so one bound check covers both ends. A kind
    // without an icon leaves the current sprite.
    if (icon && at < missionIcons.size()) icon->SetSprite(missionIcons[at]);
}

}  // namespace ZUNO::FTUE
