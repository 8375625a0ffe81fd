// The platform side of the player's sign-in: one controller per platform, made by the sign-in manager on its own
// object. It asks the platform's games service and reports the outcome through its two events.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class GamesSignIn;

class AbstractSocialController : public Component {
public:
    Event<> OnUserLoggedSuccess;
    Event<> OnUserLoggedFailed;

    virtual void Init() = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate() = 0;

    void FireOnUserLoggedSuccessEvent() { OnUserLoggedSuccess.Raise(); }
    void FireOnUserLoggedFailedEvent() { OnUserLoggedFailed.Raise(); }

    // The platform's sign-in service, set by the app; none: nobody can sign in.
    static inline GamesSignIn* service = nullptr;
};
