// The platform sign-in service, as far as the saved profile needs it today: the sign-in states it stores and
// whether the player is signed in now. Sign-in itself comes with its own work, which sets `userAuthenticated`.
#pragma once

#include <cstdint>

#include "frame/Singleton.h"
#include "platform/event.h"

class ManagerSocial : public ZUNO::Singleton<ManagerSocial> {
public:
    enum class LoginSocialStatus : std::int32_t {
        default_value = 0,
        not_logged_in = 1,
        logged_in = 2,
        logged_out = 3,
        logged_in_recurring = 4,
    };

    bool IsUserAuthenticated() const { return userAuthenticated; }

    // Raised when the player has signed in; until the sign-in work the player stays signed out.
    static inline Event<> OnUserAuthenticated;

    bool userAuthenticated = false;
    bool initialized = true;   // the signed-out service is ready at once
};
