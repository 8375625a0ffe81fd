/*
 * Ends a mission in one of two ways on the same base card. Show relies on the base class and its
 * finish action; ShowWithRetry leaves that action empty and waits for a button, whose answer is
 * kept in retry while the out animation plays. Each clears the other's callback, so
 * OnOUTSequenceCompleted can serve both.
 */
#include "tutorial/screens/UIMissionOutro.h"

#include "ui/widgets/UIUtils.h"

namespace ZUNO::FTUE {

void UIMissionOutro::Show(std::function<void()> onFinish)
{
    pendingRetry = nullptr;
    const std::string text = UI::UIUtils::LocalizedText(winKey);
    if (!text.empty()) WriteEndText(text);
    UIMissionScreen::Show(std::move(onFinish));
}

// The in animation plays without a listener: the card stays up until one of the buttons answers.
void UIMissionOutro::ShowWithRetry(std::function<void(bool)> onFinish)
{
    pendingRetry = std::move(onFinish);
    finishAction = nullptr;
    const std::string text = UI::UIUtils::LocalizedText(tryAgainKey);
    if (!text.empty()) WriteEndText(text);
    if (rootCanvas) rootCanvas->SetEnabled(true);
    if (inSequence) inSequence->PlaySequence();
    // With no buttons to press, nothing would close the card, so it counts as declined.
    if (!retrybutton) {
        Answer(false);
        return;
    }
    retrybutton->Show([this] { Answer(true); }, [this] { Answer(false); });
}

void UIMissionOutro::Answer(bool accepted)
{
    retry = accepted;
    PlayOutThenFinish();
}

void UIMissionOutro::ThrowConfetti()
{
    if (confettiEnable && psConfetti && !psConfetti->isPlaying()) psConfetti->Play();
}

bool UIMissionOutro::OnMessage(std::string_view message)
{
    if (message != "ThrowConfetti") return false;
    ThrowConfetti();
    return true;
}

void UIMissionOutro::OnOUTSequenceCompleted()
{
    if (psConfetti && psConfetti->isPaused()) psConfetti->Stop();
    // The base step turns the canvas off first, so the answer reaches the caller with the card
    // already gone.
    UIMissionScreen::OnOUTSequenceCompleted();
    std::function<void(bool)> action = std::move(pendingRetry);
    pendingRetry = nullptr;
    if (action) action(retry);
}

}  // namespace ZUNO::FTUE
