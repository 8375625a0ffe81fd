/*
 * Holds one accept and one decline action at a time and runs the tapped one after a fade.
 * FadeOutThen ignores a tap while the canvas group is not interactable, so Show has to enable the
 * group before the buttons can answer.
 */
#include "tutorial/screens/UIMissionRetryButton.h"

#include "platform/transform.h"
#include "ui/widgets/TutorialMenusUtil.h"
#include "ui/widgets/UIUtils.h"

namespace ZUNO::FTUE {

using UI::UTILS::TutorialMenusUtil;

void UIMissionRetryButton::Awake()
{
    if (declineButton) declineButton->onClick.Add(this, &UIMissionRetryButton::ButtonDecline);
    if (acceptButton) acceptButton->onClick.Add(this, &UIMissionRetryButton::ButtonsAccept);
    TutorialMenusUtil::ActiveBlock(canvasGroup.get(), false);
    // Scale zero keeps the buttons out of sight until Show plays the scale animation.
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void UIMissionRetryButton::Show(std::function<void()> onAccept, std::function<void()> onDecline)
{
    if (acceptText) acceptText->SetText(UI::UIUtils::LocalizedText(keyAccept));
    if (declineText) declineText->SetText(UI::UIUtils::LocalizedText(keyDecline));
    TutorialMenusUtil::ActiveBlock(canvasGroup.get(), true);
    pendingAccept = std::move(onAccept);
    pendingDecline = std::move(onDecline);
    if (sequenceScale) sequenceScale->PlaySequence();
    if (sequenceFade) sequenceFade->PlaySequence();
}

void UIMissionRetryButton::ButtonsAccept() { FadeOutThen(pendingAccept); }

void UIMissionRetryButton::ButtonDecline() { FadeOutThen(pendingDecline); }

// The group stops taking taps as the fade begins, so a second tap during it changes nothing.
void UIMissionRetryButton::FadeOutThen(std::function<void()> action)
{
    // Without a group there is nothing to fade, so the action runs at once.
    if (!canvasGroup) {
        if (action) action();
        return;
    }
    if (!canvasGroup->interactable()) return;
    // The lambda holds its own copy of the action, so a later Show that replaces the pending pair
    // cannot change what this fade runs.
    TutorialMenusUtil::ActivateCanvasGroup(canvasGroup.get(), false, kFadeOutSeconds, [action] {
        if (action) action();
    });
}

}  // namespace ZUNO::FTUE
