/*
 * Shows the result text, then hands control back to the caller. Awake subscribes Finish once, so
 * each end of the in sequence leads there; Show stores the action, sets the labels and starts that
 * sequence. Without a sequence, Show calls Finish itself.
 */
#include "tutorial/screens/UIMissionWinLoseScreen.h"

#include "ui/widgets/TutorialMenusUtil.h"
#include "ui/widgets/UISound.h"
#include "ui/widgets/UIUtils.h"

namespace ZUNO::FTUE {

using UI::UTILS::TutorialMenusUtil;

void UIMissionWinLoseScreen::Awake()
{
    if (inSequence) inSequence->OnSequenceComplete.Add(this, &UIMissionWinLoseScreen::Finish);
    TutorialMenusUtil::ActiveBlock(canvasGroup.get(), false);
}

void UIMissionWinLoseScreen::Show(bool win, std::function<void()> onComplete)
{
    TutorialMenusUtil::ActiveBlock(canvasGroup.get(), true);
    // Stored before either path can reach Finish; an empty function is allowed and skipped there.
    pendingAction = std::move(onComplete);
    if (win) UI::PlayUISound(UI_SOUND_TYPE::SFX_Win);
    const std::string text = UI::UIUtils::LocalizedText(win ? winKey : loseKey);
    for (const Ref<Text>& label : textLabel) {
        if (label) label->SetText(text);
    }
    if (!inSequence) {
        Finish();
        return;
    }
    inSequence->PlaySequence();
}

void UIMissionWinLoseScreen::Finish()
{
    if (pendingAction) pendingAction();
    TutorialMenusUtil::ActiveBlock(canvasGroup.get(), false);
}

}  // namespace ZUNO::FTUE
