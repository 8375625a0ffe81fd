// The garage scene's part of the start-up. On its first frame it has the menu prepare the garage; then, on the
// first arrival of the run, it puts the player's car on the garage spot, opens the consent popup and lifts the
// loading overlay, starts the services after the consent once the player accepted, and when they are all up
// closes the popup and hands over to the menu or to a pending tutorial. On a later return to the garage the
// services are already up and it goes straight to that hand-over.
#pragma once

#include "frame/CoppaManager.h"
#include "platform/component.h"
#include "platform/object.h"

class PostInitializationController : public Component {
public:
    Ref<CoppaManager> coppa;   // the consent popup it opened, if any

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPreInitializationComplete();
    void ShowConsent();
    void OnCoppaAccepted();
    void OnPostCoppaServicesInitialized();
    void StartMenuOrTutorial();
};
