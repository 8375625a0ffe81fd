/*
 * Chains the steps of a card through the completion events of its animations. A missing animation
 * is passed over by calling the next step directly, so the caller's action still comes.
 * OnOUTSequenceCompleted is the common last step, which Skip also jumps to and derived cards can
 * extend.
 */
#include "tutorial/screens/UIMissionScreen.h"

namespace ZUNO::FTUE {

namespace {
// Key for the out animation's lambda, which has no member function to be removed by.
constexpr std::uint64_t kOutListener = 1;
}

void UIMissionScreen::Awake()
{
    if (rootCanvas) rootCanvas->SetEnabled(false);
    if (btnSkip) btnSkip->onClick.Add(this, &UIMissionScreen::Skip);
}

void UIMissionScreen::Show(std::function<void()> onFinish)
{
    finishAction = std::move(onFinish);
    if (rootCanvas) rootCanvas->SetEnabled(true);
    if (!inSequence) {
        PlayOutThenFinish();
        return;
    }
    // Replaying completes a run under way, so the listener joins after the replay and hears this run's end.
    inSequence->OnSequenceComplete.Remove(this, &UIMissionScreen::OnInSequenceCompleted);
    inSequence->PlaySequence();
    inSequence->OnSequenceComplete.Add(this, &UIMissionScreen::OnInSequenceCompleted);
}

void UIMissionScreen::OnInSequenceCompleted()
{
    if (inSequence) inSequence->OnSequenceComplete.Remove(this, &UIMissionScreen::OnInSequenceCompleted);
    PlayOutThenFinish();
}

void UIMissionScreen::PlayOutThenFinish()
{
    if (!outSequence) {
        OnOUTSequenceCompleted();
        return;
    }
    // Clears a listener left by an earlier run, so one end of the animation cannot finish the card
    // twice.
    outSequence->OnSequenceComplete.Remove(EventKey::Explicit(this, kOutListener));
    outSequence->PlaySequence();
    outSequence->OnSequenceComplete.Add(*this, kOutListener, [this] {
        if (outSequence) outSequence->OnSequenceComplete.Remove(EventKey::Explicit(this, kOutListener));
        OnOUTSequenceCompleted();
    });
}

void UIMissionScreen::OnOUTSequenceCompleted()
{
    if (rootCanvas) rootCanvas->SetEnabled(false);
    // Taken out before it runs, so a second arrival here finds nothing to call, and an action that
    // shows the card again keeps its new callback.
    std::function<void()> action = std::move(finishAction);
    finishAction = nullptr;
    if (action) action();
}

void UIMissionScreen::Skip() { OnOUTSequenceCompleted(); }

void UIMissionScreen::WriteEndText(const std::string& text)
{
    for (const Ref<Text>& label : endText) {
        if (label) label->SetText(text);
    }
}

}  // namespace ZUNO::FTUE
