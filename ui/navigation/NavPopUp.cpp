/*
 * Takes a popup through its show and hide steps and makes the post steps wait for an animation. A
 * post step stores its callback while the matching animation plays, and the animation's
 * completion, wired in ReconfigureSequence, calls the Finish method that answers it. The wait
 * needs the animation to be playing already when the post step is called; otherwise the answer
 * comes at once.
 */
#include "ui/navigation/NavPopUp.h"

#include "ui/animation/ZavSequenceManager.h"
#include "ui/navigation/UINavigationManager.h"

void NavPopUp::Awake()
{
    NavPanel::Awake();
    JoinNavigation();
}

void NavPopUp::Start()
{
    ReconfigureSequence();
}

void NavPopUp::RegisterWith(UINavigationManager& manager)
{
    manager.AddPopUp(this);
}

void NavPopUp::ReconfigureSequence()
{
    // The default sequences keep these callbacks, so they test a reference to the popup instead of
    // using a bare this.
    const Ref<NavPopUp> self(*this);
    if (inSequence) {
        inSequence->SetupSequence();
        // Removing before adding keeps a single subscription when this runs again on the same
        // sequence.
        inSequence->OnSequenceComplete.Remove(this, &NavPopUp::FinishInSequence);
        inSequence->OnSequenceComplete.Add(this, &NavPopUp::FinishInSequence);
    } else if (defaultSequences) {
        defaultSequences->SetDefaultInComplete([self] {
            if (self) self->FinishInSequence();
        });
    }
    if (outSequence) {
        outSequence->SetupSequence();
        outSequence->OnSequenceComplete.Remove(this, &NavPopUp::FinishOutSequence);
        outSequence->OnSequenceComplete.Add(this, &NavPopUp::FinishOutSequence);
    } else if (defaultSequences) {
        defaultSequences->SetDefaultOutComplete([self] {
            if (self) self->FinishOutSequence();
        });
    }
}

void NavPopUp::PlayInAnimation()
{
    // The post steps test the same switch, so with animations off nothing plays and they answer
    // immediately.
    if (!ZavSequenceManager::IsSystemEnabled()) return;
    if (inSequence) {
        inSequence->PlaySequence();
    } else if (defaultSequences) {
        defaultSequences->PlayInSequence();
    }
}

void NavPopUp::PlayOutAnimation()
{
    if (!ZavSequenceManager::IsSystemEnabled()) return;
    if (outSequence) {
        outSequence->PlaySequence();
    } else if (defaultSequences) {
        defaultSequences->PlayOutSequence();
    }
}

bool NavPopUp::IsInAnimationPlaying() const
{
    // An own sequence hides the default one completely: if it is idle the answer is false,
    // whatever the default is doing.
    if (inSequence) return inSequence->isPlaying();
    return defaultSequences && defaultSequences->IsInSequencePlaying();
}

bool NavPopUp::IsOutAnimationPlaying() const
{
    if (outSequence) return outSequence->isPlaying();
    return defaultSequences && defaultSequences->IsOutSequencePlaying();
}

void NavPopUp::ConfigurePopUp(PopUpCallback callback)
{
    if (callback) callback(this);
}

void NavPopUp::ConfigurePreShow(PopUpCallback callback)
{
    if (callback) callback(this);
}

void NavPopUp::ConfigurePreHide(PopUpCallback callback)
{
    if (callback) callback(this);
}

void NavPopUp::ConfigurePostShow(PopUpCallback callback)
{
    if (ZavSequenceManager::IsSystemEnabled() && IsInAnimationPlaying()) {
        postShowCallback = std::move(callback);
        return;
    }
    if (callback) callback(this);
}

void NavPopUp::FinishInSequence()
{
    // Completion with no post-show waiting is normal, for example when the animation ends before
    // that step is reached.
    if (!postShowCallback) return;
    // Moved out and cleared before the call, so a callback that triggers another post-show can
    // store a new one without losing it here.
    PopUpCallback answer = std::move(postShowCallback);
    postShowCallback = nullptr;
    answer(this);
}

void NavPopUp::ConfigurePostHide(PopUpCallback callback)
{
    if (ZavSequenceManager::IsSystemEnabled() && IsOutAnimationPlaying()) {
        postHideCallback = std::move(callback);
    } else if (callback) {
        callback(this);
    }
    // Runs as soon as the step is handled, so with an out animation still playing it comes before
    // the stored callback is answered.
    if (OnCloseCallback) OnCloseCallback();
}

void NavPopUp::FinishOutSequence()
{
    if (!postHideCallback) return;
    PopUpCallback answer = std::move(postHideCallback);
    postHideCallback = nullptr;
    answer(this);
}

void NavPopUp::ClosePopup()
{
    if (UINavigationManager* manager = Manager()) manager->CloseLastPopUp();
}
