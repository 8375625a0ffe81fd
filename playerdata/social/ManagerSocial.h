// The player's sign-in to the platform's games service (leaderboards, saved games). It owns the platform
// controller, signs in without asking only players who signed in before (or on the service's PC edition), keeps
// the profile's stored sign-in status in step, and tells the game through two static events.
//
// Without internet a sign-in is not tried and no event is raised; a refused one raises
// OnUserAuthenticationFailed and leaves the "signed in before" preference as it was.
#pragma once

#include <cstdint>
#include <string>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"

class AbstractSocialController;

class ManagerSocial : public ZUNO::Singleton<ManagerSocial> {
public:
    enum class LoginSocialStatus : std::int32_t {
        default_value = 0,
        not_logged_in = 1,
        logged_in = 2,
        logged_out = 3,
        logged_in_recurring = 4,
    };
    static constexpr const char* PLAYER_LOGED_ANYTIME = "PlayerLogedAnytime";
    static constexpr const char* kPcEditionFeature = "com.google.android.play.feature.HPE_EXPERIENCE";

    static inline Event<> OnUserAuthenticated;
    static inline Event<> OnUserAuthenticationFailed;
    static inline bool isGPlayPC = false;

    void Init();
    void Login();
    // Whether Login() would ask the service now: online, with a controller, and signed out.
    bool CanLogin() const;
    void LoginAfterLoadComplete();
    bool IsUserAuthenticated() const;
    std::string GetUserID() const;
    static bool IsLoggedInSocial(LoginSocialStatus state);
    void CheckLogInStatus();

    bool initted() const { return wasInitted; }

    Ref<AbstractSocialController> socialController;
    bool gameLoaded = false;
    bool initialized = true;   // a plain manager has nothing to start; the start-up form clears it until it ran

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ManagerSocial);

private:
    void OnLoggedSuccess();
    void OnLoggedFailed();

    bool wasInitted = false;
};

// The sign-in manager as a post-consent start-up service: it starts the controller once the configuration
// fetcher has, and signs a returning player in when the start-up has finished.
class ManagerSocialImpl : public ManagerSocial, public ManagerableBase {
public:
    ManagerSocialImpl();
    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;
    bool initialized() const override { return ManagerableBase::initialized(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPostCoppaServicesInitialized();
};
