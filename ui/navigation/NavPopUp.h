// A modal popup with its own or default in and out animations and five steps (set up, pre-show, post-show,
// pre-hide, post-hide). Each Configure... step answers its callback exactly once; a null callback gets none.
#pragma once

#include <functional>

#include "ui/navigation/DefaultSequencesNavPopUp.h"
#include "ui/navigation/NavPanel.h"

class NavPopUp : public NavPanel {
public:
    using PopUpCallback = std::function<void(NavPopUp*)>;

    // The manager's steps.
    void SetUp(PopUpCallback callback) { ConfigurePopUp(std::move(callback)); }
    void PreShow(PopUpCallback callback) { ConfigurePreShow(std::move(callback)); }
    void PostShow(PopUpCallback callback) { ConfigurePostShow(std::move(callback)); }
    void PreHide(PopUpCallback callback) { ConfigurePreHide(std::move(callback)); }
    void PostHide(PopUpCallback callback) { ConfigurePostHide(std::move(callback)); }

    // Wires the in and out animations' completion to the post-show and post-hide answers; a page that changes
    // its sequences calls it again.
    virtual void ReconfigureSequence();
    virtual void ConfigurePopUp(PopUpCallback callback);
    virtual void ConfigurePreShow(PopUpCallback callback);
    // Waits for a playing in animation; answers at once otherwise.
    virtual void ConfigurePostShow(PopUpCallback callback);
    virtual void FinishInSequence();
    virtual void ConfigurePreHide(PopUpCallback callback);
    // Waits for a playing out animation, answers at once otherwise; then calls OnCloseCallback.
    virtual void ConfigurePostHide(PopUpCallback callback);
    virtual void FinishOutSequence();
    // Asks the manager to close its current popup (popup buttons call it).
    virtual void ClosePopup();

    // The own sequence when there is one, else the default one (nothing while animations are off).
    void PlayInAnimation();
    void PlayOutAnimation();
    bool IsInAnimationPlaying() const;
    bool IsOutAnimationPlaying() const;

    Ref<ZavSequence> inSequence;
    Ref<ZavSequence> outSequence;
    Ref<DefaultSequencesNavPopUp> defaultSequences;
    // Set by whoever opens the popup; called at every later closing until it is replaced.
    std::function<void()> OnCloseCallback;
    PopUpCallback postShowCallback;
    PopUpCallback postHideCallback;

protected:
    NavPopUp() = default;

    void Awake() override;
    void Start() override;
    void RegisterWith(UINavigationManager& manager) override;
};
