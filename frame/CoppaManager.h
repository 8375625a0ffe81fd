// The first-start consent popup, opened over the garage at every start. Until the player has accepted once it
// shows its content; afterwards it accepts by itself on the frame it is shown, without showing anything.
// Accepting is what lets the services after the consent start; closing instead quits the game. It also opens
// the privacy policy and the terms of use.
//
// The stored consent is the flag "COPPA_KEY" of the protected preference store: written true at every
// acceptance, the automatic ones included, and never cleared.
#pragma once

#include <string>

#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/run_wide_state.h"
#include "ui/navigation/NavPopUp.h"

class CoppaManager : public NavPopUp {
public:
    static constexpr const char* kCoppaKey = "COPPA_KEY";
    static constexpr float kInputReturnDelaySeconds = 0.5f;   // game time after the popup has gone

    static inline Event<> CoppaAccepted;
    static inline Event<> CoppaLoadingEnabled;
    static inline Event<> CoppaLoadingDisabled;
    static inline Event<> Analytics_CoppaShown;

    // The protected store holds "COPPA_KEY" = true.
    static bool CheckCoppaStatus();

    // Controls. Once acceptance has started, close, privacy and terms do nothing.
    void AcceptCoppa();
    void CloseAppClick();
    void PrivacyClick();
    void TermsClick();
    // Closes the popup once both service lists are up; only the first call after that acts.
    void DisableCoppa();
    // The storing step of acceptance alone: the tracking flow's completion hook.
    void IDFALoaded();
    void CheckIDFALoading() {}

    void ConfigurePreShow(PopUpCallback callback) override;

    Ref<GameObject> CoppaUI;
    Ref<GameObject> loadingCoppa;
    bool loading = false;
    bool disablingLoading = false;
    // Settings: where the privacy and terms controls lead.
    std::string privacyPolicyLink;
    std::string termsOfUseLink;

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(CoppaManager);

protected:
    void Awake() override;

private:
    Routine StoreConsent();
    Routine CloseAndReturnInput();
    void OpenLink(const std::string& link);
    void ReportUnreadableConsent();
    static void SetShown(const Ref<GameObject>& object, bool shown);
};
