/*
 * Listens for push tokens and messages and turns a stored "free_car" pair into a claimable car.
 * Initialize and the pause and resume calls switch the platform listeners; OnMessageReceived only
 * stores the pairs in `metadata`. When PostCoppaServicesInitialized is raised, each stored pair
 * gets its own CheckMetadata routine, which waits for a suitable moment, grants the car and opens
 * the garage on screen.
 */
#include "frame/FirebaseCloudMessaging.h"

#include "frame/InitializationController.h"
#include "frame/ManagerDebug.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frontend/garage/UIGarage.h"
#include "frontend/menu/MainMenuLogic.h"
#include "monetization/store/ManagerPopups.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/CarID.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/navigation/UINewContentPopUp.h"

namespace {
// Part of the listener's key together with the object's address; adding and removing must use the
// same number, or the listener stays registered.
constexpr std::uint64_t kTokenListener = 1;
constexpr std::uint64_t kMessageListener = 2;

bool FirebaseCloudMessagingWhatsNewOnTop()
{
    const UINavigationManager* navigation = UINavigationManager::instance();
    // With no popup open the cast of a null pointer gives null, so the answer is false and the
    // wait in CheckMetadata ends.
    return navigation && dynamic_cast<const UINewContentPopUp*>(navigation->GetCurrentPopUp());
}
}  // namespace

void FirebaseCloudMessaging::Initialize(std::function<void()> onInitialize)
{
    SetPluginState(PluginState::READY);
    SetInitialized(true);
    if (onInitialize) onInitialize();
    // Known before the listeners go on: a token that came before the start is handed over as they are added.
    debug = ManagerDebug::IsDebugModuleActived(DebugFeatures::Notifications);
    if (GameObject* panel = debugPanel.get()) panel->SetActive(debug);
    AddListeners();
    // Removing first keeps a repeated Initialize from subscribing twice, which would start the
    // grant routines twice.
    InitializationController::PostCoppaServicesInitialized.Remove(this, &FirebaseCloudMessaging::OnPostCoppaServicesInitialized);
    InitializationController::PostCoppaServicesInitialized.Add(this, &FirebaseCloudMessaging::OnPostCoppaServicesInitialized);
}

void FirebaseCloudMessaging::ApplicationPause()
{
    if (initialized()) RemoveListeners();
}

void FirebaseCloudMessaging::ApplicationResume()
{
    if (initialized()) AddListeners();
}

void FirebaseCloudMessaging::OnDisable()
{
    RemoveListeners();
    InitializationController::PostCoppaServicesInitialized.Remove(this, &FirebaseCloudMessaging::OnPostCoppaServicesInitialized);
}

void FirebaseCloudMessaging::AddListeners()
{
    if (!platform) return;
    // Initialize and ApplicationResume can both arrive here without a pause between them, so old
    // registrations are dropped first.
    RemoveListeners();
    // The callbacks hold a Ref and look the object up on each call, so a message delivered after
    // its destruction is ignored.
    const Ref<FirebaseCloudMessaging> self(*this);
    platform->AddTokenListener(EventKey::Explicit(this, kTokenListener), [self](const std::string& token) {
        if (FirebaseCloudMessaging* messaging = self.get()) messaging->OnTokenReceived(token);
    });
    platform->AddMessageListener(EventKey::Explicit(this, kMessageListener), [self](const PushMessage& message) {
        if (FirebaseCloudMessaging* messaging = self.get()) messaging->OnMessageReceived(message);
    });
}

void FirebaseCloudMessaging::RemoveListeners()
{
    if (!platform) return;
    platform->RemoveTokenListener(EventKey::Explicit(this, kTokenListener));
    platform->RemoveMessageListener(EventKey::Explicit(this, kMessageListener));
}

void FirebaseCloudMessaging::OnTokenReceived(const std::string& token)
{
    if (!debug) return;
    const std::string text = "Received Registration Token: " + token;
    engine().log().Info(std::string(kLogPrefix) + text);
    ShowDebugLine(text);
    if (InputField* box = textBox.get()) box->SetText(token);
}

void FirebaseCloudMessaging::OnMessageReceived(const PushMessage& message)
{
    std::string report = "Received a new message from: " + message.senderId;
    if (message.notification) report += "\nMessage: " + message.notification->body;
    if (message.data.empty()) {
        engine().log().Error(std::string(kLogPrefix) + "No attached dictionary data");
    } else {
        // Starts an empty map, so pairs of an earlier message are dropped and `metadata` and
        // `metadataFromGame` describe the same message. A message without data leaves both as they
        // were.
        metadata.emplace();
        for (const auto& [key, value] : message.data) {
            (*metadata)[key] = value;
            report += "\n" + key + ": " + value;
        }
        metadataFromGame = message.senderId == senderId;
    }
    if (debug) ShowDebugLine(report);
}

void FirebaseCloudMessaging::ShowDebugLine(const std::string& text)
{
    GameObject* line = debugNotification.get();
    if (!line) return;
    // The template line is copied under its own parent and stays unchanged for the next text.
    GameObject* copy = engine().Instantiate(*line, {.parent = line->transform().parent()});
    if (!copy) return;
    copy->SetActive(true);
    if (Text* label = copy->GetComponentInChildren<Text>()) label->SetText(text);
}

void FirebaseCloudMessaging::OnPostCoppaServicesInitialized()
{
    // Unsubscribes before the check for pairs, so the event is handled once per Initialize, even
    // when nothing was stored.
    InitializationController::PostCoppaServicesInitialized.Remove(this, &FirebaseCloudMessaging::OnPostCoppaServicesInitialized);
    if (!metadata) return;
    for (const auto& pair : *metadata) StartRoutine(CheckMetadata(pair));
}

// Takes the pair by value: the routine lasts for many frames, and a new message may replace the
// map in the meantime.
Routine FirebaseCloudMessaging::CheckMetadata(std::pair<std::string, std::string> pair)
{
    if (pair.first != kFreeCarKey || pair.second.empty()) co_return;
    // Checked before the waits, during which another message could overwrite the flag.
    if (!metadataFromGame) {
        engine().log().Warning(std::string(kLogPrefix) + "A free car from another sender is not granted");
        co_return;
    }
    co_await WaitForSeconds{kGrantDelaySeconds};
    // Holds back while the new-content popup is on top, because the CloseLastPopUp below would
    // otherwise close it.
    co_await WaitWhile{[] { return FirebaseCloudMessagingWhatsNewOnTop(); }};
    const std::optional<CarID> car = ParseEnum<CarID>(pair.second);
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    // A value that names no CarID, or a car missing from the list, leaves `info` null and grants
    // nothing; a non-null `info` therefore also proves that `car` holds a value.
    CarInfo* info = car && cars ? cars->GetCarInfoByCarID(*car) : nullptr;
    if (!info || !info->carPersistentData) co_return;
    info->carPersistentData->SetReadyToClaim(true, CarInfo_DAO::UnlockReason::notification_reward);
    ManagerAnalytics::FireCarUnlocked(*car, CarUnlockedBy_Original::daily_reward);
    UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation) navigation->CloseLastPopUp();
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->dontShowNow = true;
    // The car is selected before the garage is shown, so the screen opens with the selection
    // already made.
    if (MainMenuLogic* menu = MainMenuLogic::instance()) menu->SetSelectedCar(*car, false);
    if (navigation) navigation->ShowScreen<UIGarage>();
}
