/*
 * Signs the player in through a platform controller and passes the outcome on to the game. Init
 * creates the controller and listens to it, Login asks it to authenticate, and its answer updates
 * the stored preference and profile status before the static events are raised. ManagerSocialImpl
 * drives the same steps from the start-up sequence: Initialize calls Init, and the
 * PostCoppaServicesInitialized event leads to LoginAfterLoadComplete.
 */
#include "playerdata/social/ManagerSocial.h"

#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "frame/ManagerErrors.h"
#include "frame/FirebaseRemoteConfig.h"
#include "frame/TimeManager.h"
#include "platform/game_object.h"
#include "platform/games_services.h"
#include "platform/prefs.h"
#include "playerdata/social/GooglePlayController.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
bool InternetAvailable()
{
    const TimeManager* clock = TimeManager::instance();
    // Without a time manager the game counts as offline, so no sign-in starts.
    return clock && clock->isInternetAvailable();
}
}  // namespace

void ManagerSocial::ResetForNewRun()
{
    // The events are static and outlast any one manager, so handlers of an earlier run would
    // otherwise still be called.
    OnUserAuthenticated.Clear();
    OnUserAuthenticationFailed.Clear();
    isGPlayPC = false;
}

void ManagerSocial::Init()
{
    // A second pass would add another controller component and subscribe to its outcomes as well.
    if (wasInitted) return;
    wasInitted = true;
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::Cloud, PluginState::INITIALIZING);
    GooglePlayController& controller = gameObject().AddComponent<GooglePlayController>();
    socialController = controller;
    // The listeners go on before the controller's Init, so an outcome raised during it is not
    // missed.
    controller.OnUserLoggedSuccess.Add(this, &ManagerSocial::OnLoggedSuccess);
    controller.OnUserLoggedFailed.Add(this, &ManagerSocial::OnLoggedFailed);
    controller.Init();
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::Cloud, PluginState::READY);
    const GamesSignIn* service = AbstractSocialController::service;
    isGPlayPC = service && service->HasSystemFeature(kPcEditionFeature);
}

void ManagerSocial::LoginAfterLoadComplete()
{
    gameLoaded = true;
    const Prefs* prefs = GameHost::prefs();
    // Only the presence of the key counts, not its value; OnLoggedSuccess writes it.
    if ((prefs && prefs->HasKey(PLAYER_LOGED_ANYTIME)) || isGPlayPC) Login();
}

void ManagerSocial::Login()
{
    // CanLogin also proves that the controller exists, which the next line relies on.
    if (!CanLogin()) return;
    socialController->Authenticate();
}

bool ManagerSocial::CanLogin() const
{
    const AbstractSocialController* controller = socialController.get();
    return InternetAvailable() && controller && !controller->IsAuthenticated();
}

bool ManagerSocial::IsUserAuthenticated() const
{
    const AbstractSocialController* controller = socialController.get();
    return controller && controller->IsAuthenticated();
}

std::string ManagerSocial::GetUserID() const
{
    const GamesSignIn* service = AbstractSocialController::service;
    return service ? service->LocalUserId() : std::string();
}

bool ManagerSocial::IsLoggedInSocial(LoginSocialStatus state)
{
    return state == LoginSocialStatus::logged_in || state == LoginSocialStatus::logged_in_recurring;
}

void ManagerSocial::CheckLogInStatus()
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (!record) return;
    const bool signedIn = IsUserAuthenticated();
    const LoginSocialStatus stored = record->logStatus();
    // Only a change between signed in and signed out is written. A player stored as logged_in who
    // is still signed in stays logged_in, and a signed-out player stored as not_logged_in does not
    // become logged_out.
    if (signedIn == IsLoggedInSocial(stored)) return;
    if (!signedIn) {
        record->SetLogStatus(LoginSocialStatus::logged_out);
        return;
    }
    // Only a stored not_logged_in leads to logged_in. A player stored as logged_out who signs in
    // again becomes logged_in_recurring.
    record->SetLogStatus(stored == LoginSocialStatus::not_logged_in ? LoginSocialStatus::logged_in
                                                                    : LoginSocialStatus::logged_in_recurring);
}

void ManagerSocial::OnLoggedSuccess()
{
    if (Prefs* prefs = GameHost::prefs()) prefs->SetInt(PLAYER_LOGED_ANYTIME, 1);
    // The status is brought up to date before the event, so handlers that read the profile see the
    // new one.
    CheckLogInStatus();
    OnUserAuthenticated.Raise();
}

void ManagerSocial::OnLoggedFailed()
{
    CheckLogInStatus();
    OnUserAuthenticationFailed.Raise();
}

ManagerSocialImpl::ManagerSocialImpl()
{
    // This is the plain flag of ManagerSocial, which starts out true; the initialized() method of
    // this class answers from ManagerableBase instead.
    ManagerSocial::initialized = false;
    SetCoppaDependency(true);
}

bool ManagerSocialImpl::CanInitialize()
{
    const FirebaseRemoteConfig* fetcher = FirebaseRemoteConfig::instance();
    return fetcher && fetcher->initialized();
}

void ManagerSocialImpl::Initialize(std::function<void()> onInitialize)
{
    Init();
    InitializationController::mainControllersStatus[4] = 0;
    // The flag is set before the callback is handed on, so whatever the callback runs finds it
    // true.
    ManagerSocial::initialized = true;
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}

void ManagerSocialImpl::OnEnable()
{
    // Removing first leaves a single subscription even if the component is enabled twice in a row.
    InitializationController::PostCoppaServicesInitialized.Remove(this, &ManagerSocialImpl::OnPostCoppaServicesInitialized);
    InitializationController::PostCoppaServicesInitialized.Add(this, &ManagerSocialImpl::OnPostCoppaServicesInitialized);
}

void ManagerSocialImpl::OnDisable()
{
    InitializationController::PostCoppaServicesInitialized.Remove(this, &ManagerSocialImpl::OnPostCoppaServicesInitialized);
}

void ManagerSocialImpl::Update() { DeliverPendingCallback(); }

void ManagerSocialImpl::OnPostCoppaServicesInitialized() { LoginAfterLoadComplete(); }
