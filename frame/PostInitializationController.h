// The garage scene's part of the start-up. On its first frame it has the menu prepare the garage (display cars
// and miniatures). On the first arrival of the run it does not wait for that: it puts the player's car on the
// garage spot, opens the consent popup and lifts the loading overlay at once, starts the services after the
// consent once the player accepted, and when they are all up closes the popup and hands over to the menu or to a
// pending tutorial while the miniatures may still be rendering. On a later return to the garage the services are
// already up and it hands over once the menu has prepared the garage.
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
    void OpenGarageWithConsent();
    void ShowConsent();
    void OnCoppaAccepted();
    void OnPostCoppaServicesInitialized();
    void StartMenuOrTutorial();
};
