/*
 * Ties a page's enter and out sequences to the steps of a screen change. Post-show waits on the
 * sequence given earlier to SetEnterSequence, and FinishEnterSequence answers the stored callback
 * when that sequence completes. SetOutSequence leads to FinishOutSequence, which hides the page on
 * completion, or at once when there is no sequence or animations are off. Both Finish methods
 * unsubscribe and drop their sequence, so each change sets its sequences anew.
 */
#include "ui/navigation/NavScreen.h"

#include "ui/animation/ZavSequenceManager.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
void PrepareSequence(const Ref<ZavSequence>& sequence)
{
    // A sequence marked lateSetup is passed over at start, so its set-up has to be made elsewhere.
    if (sequence && !sequence->lateSetup) sequence->SetupSequence();
}
}  // namespace

void NavScreen::Awake()
{
    NavPanel::Awake();
    screenState = NavScreenlState::Disabled;
    JoinNavigation();
}

void NavScreen::Start()
{
    PrepareSequence(introSequence);
    PrepareSequence(defaultInSequence);
    PrepareSequence(defaultOutSequence);
}

void NavScreen::RegisterWith(UINavigationManager& manager)
{
    manager.AddScreen(this);
}

void NavScreen::PreShow(ScreenCallback callback)
{
    // The bars come first because the pre-show step may answer at once, and whoever receives that
    // answer then finds them configured.
    ConfigureTopBars();
    ConfigurePreShow(std::move(callback));
}

void NavScreen::ConfigureScreen(SetUpCallback callback)
{
    if (callback) callback(this, topBars);
}

void NavScreen::ConfigurePreShow(ScreenCallback callback)
{
    if (callback) callback(this);
}

void NavScreen::ConfigurePreHide(ScreenCallback callback)
{
    if (callback) callback(this);
}

void NavScreen::ConfigurePostShow(ScreenCallback callback)
{
    if (ZavSequenceManager::IsSystemEnabled() && enterSequence && enterSequence->isPlaying()) {
        postShow_callback = std::move(callback);
        return;
    }
    // There is nothing to wait for, so the subscription made by SetEnterSequence is dropped and a
    // later completion does not reach FinishEnterSequence.
    if (enterSequence) enterSequence->OnSequenceComplete.Remove(this, &NavScreen::FinishEnterSequence);
    if (callback) callback(this);
}

void NavScreen::FinishEnterSequence()
{
    if (postShow_callback) {
        // Cleared before the call, so the callback is answered once even if it leads back here.
        ScreenCallback answer = std::move(postShow_callback);
        postShow_callback = nullptr;
        answer(this);
    }
    if (enterSequence) enterSequence->OnSequenceComplete.Remove(this, &NavScreen::FinishEnterSequence);
    enterSequence = nullptr;
}

void NavScreen::SetEnterSequence(ZavSequence* sequence)
{
    enterSequence = sequence;
    if (!sequence || !ZavSequenceManager::IsSystemEnabled()) {
        // Finishing at once also answers a post-show callback still waiting on an earlier enter
        // sequence.
        FinishEnterSequence();
        return;
    }
    sequence->OnSequenceComplete.Add(this, &NavScreen::FinishEnterSequence);
}

void NavScreen::SetOutSequence(ZavSequence* sequence)
{
    outSequence = sequence;
    if (!sequence || !ZavSequenceManager::IsSystemEnabled()) {
        // With animations off a given sequence is not played from here, but it still gets its
        // ForceInit before it is dropped.
        FinishOutSequence();
        return;
    }
    sequence->OnSequenceComplete.Add(this, &NavScreen::FinishOutSequence);
}

void NavScreen::FinishOutSequence()
{
    // Only the canvas and the masks are switched here; raycasters, tweens and layouts keep their
    // state.
    ToggleCanvas(false);
    ToggleMasks(false);
    if (outSequence) {
        outSequence->ForceInit();
        outSequence->OnSequenceComplete.Remove(this, &NavScreen::FinishOutSequence);
    }
    outSequence = nullptr;
}

void NavScreen::ForceFinishEnterSequence()
{
    if (defaultInSequence && defaultInSequence->isPlaying()) {
        // Detaches every listener, including FinishEnterSequence, so completion goes unreported;
        // the sequence itself is not stopped here. The intro sequence is considered only when the
        // default one is not playing.
        defaultInSequence->OnSequenceComplete.RemoveAllListeners();
    } else if (introSequence && introSequence->isPlaying()) {
        introSequence->OnSequenceComplete.RemoveAllListeners();
    }
}

void NavScreen::ForceFinishOutSequence()
{
    if (defaultOutSequence && defaultOutSequence->isPlaying()) {
        // As for entering, the default sequence is checked first, and FinishOutSequence is no
        // longer called if it was subscribed to the one detached.
        defaultOutSequence->OnSequenceComplete.RemoveAllListeners();
    } else if (outSequence && outSequence->isPlaying()) {
        outSequence->OnSequenceComplete.RemoveAllListeners();
    }
}

void NavScreen::SetCanvasGroupAlpha(float alpha)
{
    // A page without a canvas group on its own object is left unchanged; the canvas stays enabled
    // either way.
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
}

void NavScreen::TryHideScreen()
{
    SetCanvasGroupAlpha(0.0f);
}

void NavScreen::TryShowScreen()
{
    SetCanvasGroupAlpha(1.0f);
}
