/*
 * Joins the save system to the platform's saved games. After initialization, a sign-in or a return
 * of the internet leads to CheckUserID, which asks the controller to read the cloud; the loaded
 * blob goes through CheckCloudData and ends in UserCloudChecked or in the conflict popup. The
 * popup's button restores the copy and reloads the game. In the other direction, each local save
 * calls LaunchOnSave, and the flags canSave, saving and needReSave let one upload run at a time.
 */
#include "playerdata/cloud/CloudManager.h"

#include <utility>

#include "frame/FirebaseRemoteConfig.h"
#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/prefs.h"
#include "platform/record.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "playerdata/cloud/CloudConflictPanel.h"
#include "playerdata/cloud/GPCloudController.h"
#include "playerdata/social/ManagerSocial.h"
#include "ui/navigation/UINavigationManager.h"

template <>
struct EnumNames<CloudManager::CloudConflictType> {
    using T = CloudManager::CloudConflictType;
    static constexpr std::pair<T, std::string_view> kNames[] = {{T::user_changed, "user_changed"},
                                                                {T::old_savegame, "old_savegame"}};
};

namespace {
constexpr int kCloudStatusDigit = 5;
// A cloud copy holds one entry per save file: a few hundred entries of at most one record file each.
constexpr RecordLimits kCloudBlobLimits{.maxBytes = 64 * kRecordMaxBytes, .maxElements = 4096, .maxDepth = 8};

// Also false while there is no configuration or its game data is not there yet.
bool CloudManagerCloudEnabled()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData && config->inGameData->remoteParams.cloud_enabled;
}

bool CloudManagerOnline()
{
    const TimeManager* clock = TimeManager::instance();
    return clock && clock->isInternetAvailable();
}

void CloudManagerFireConflict(CloudManager::CloudConflictType type)
{
    ManagerAnalytics::FireCloudConflict(std::string(EnumName(type).value_or("")));
}
}  // namespace

CloudManager::CloudManager() { SetCoppaDependency(true); }

void CloudManager::ResetForNewRun()
{
    UserCloudChecked.Clear();
    pendingUserCloudChecked = false;
    paused = false;
}

bool CloudManager::CanInitialize()
{
    const ManagerSocial* social = ManagerSocial::instance();
    const FirebaseRemoteConfig* fetcher = FirebaseRemoteConfig::instance();
    // Both have to be ready, because Init asks the social manager about the user and depends on
    // the remote cloud switch.
    return social && social->initialized && fetcher && fetcher->initialized();
}

void CloudManager::Initialize(std::function<void()> onInitialize)
{
    onInitialized = std::move(onInitialize);
    const RemoteConfig* config = RemoteConfig::instance();
    // When the configuration has been read already, its event may not come again, so Init runs
    // directly.
    if (config && config->isRemoteConfigReaded) return Init();
    RemoteConfig::RemoteConfigReaded.Remove(this, &CloudManager::OnRemoteConfigReady);
    RemoteConfig::RemoteConfigReaded.Add(this, &CloudManager::OnRemoteConfigReady);
}

void CloudManager::OnRemoteConfigReady()
{
    // Init must run once only: it adds a controller component each time it is called.
    RemoteConfig::RemoteConfigReaded.Remove(this, &CloudManager::OnRemoteConfigReady);
    Init();
}

void CloudManager::Init()
{
    // Only noted here: Update reports the end of initialization, so the callback does not run
    // inside Initialize. It is set before the cloud switch is tested, so start-up goes on with the
    // cloud disabled too.
    pendingOnInitialized = true;
    if (!CloudManagerCloudEnabled()) {
        SetPluginState(PluginState::NOT_INITIALIZED);
        InitializationController::mainControllersStatus[kCloudStatusDigit] = 1;
        return;
    }
    GPCloudController& controller = gameObject().AddComponent<GPCloudController>();
    cloudController = controller;
    controller.Init(*this);
    needReSave = false;
    canSave = false;
    saving = false;
    const ManagerSocial* social = ManagerSocial::instance();
    // A user who signed in earlier may cause no further sign-in event, so saving is allowed at
    // once.
    if (social && social->IsUserAuthenticated()) canSave = true;
    ManagerSocial::OnUserAuthenticated.Remove(this, &CloudManager::OnSocialLogged);
    ManagerSocial::OnUserAuthenticated.Add(this, &CloudManager::OnSocialLogged);
    InternetTimeUtility::InternetAvailable.Remove(this, &CloudManager::OnInternetStateChanged);
    InternetTimeUtility::InternetAvailable.Add(this, &CloudManager::OnInternetStateChanged);
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) {
        // The save manager keeps this function and may outlive the cloud manager, so it holds a
        // Ref that is tested at every save instead of a bare this.
        const Ref<CloudManager> self(*this);
        saves->launchOnSave = [self] {
            if (CloudManager* manager = self.get()) manager->LaunchOnSave({});
        };
    }
    SetPluginState(PluginState::READY);
}

void CloudManager::Update()
{
    if (paused) return;
    if (pendingOnInitialized) {
        // Both flags are cleared before their callbacks run, so a request made inside a callback
        // is kept for the next frame.
        pendingOnInitialized = false;
        SetInitialized(true);
        InitializationController::mainControllersStatus[kCloudStatusDigit] = 0;
        if (onInitialized) onInitialized();
    }
    if (pendingUserCloudChecked) {
        pendingUserCloudChecked = false;
        UserCloudChecked.Raise();
    }
}

// Takes back the subscriptions made in Initialize and Init. The save manager's launchOnSave stays
// set; its Ref covers the time after this object is gone.
void CloudManager::OnDisable()
{
    ManagerSocial::OnUserAuthenticated.Remove(this, &CloudManager::OnSocialLogged);
    InternetTimeUtility::InternetAvailable.Remove(this, &CloudManager::OnInternetStateChanged);
    RemoteConfig::RemoteConfigReaded.Remove(this, &CloudManager::OnRemoteConfigReady);
}

void CloudManager::OnSocialLogged() { CheckUserID(); }

void CloudManager::OnInternetStateChanged(bool connected)
{
    const ManagerSocial* social = ManagerSocial::instance();
    if (connected && social && social->IsUserAuthenticated()) CheckUserID();
}

void CloudManager::CheckUserID()
{
    AbstractCloudController* controller = cloudController.get();
    const std::string id = controller ? controller->GetUserID() : std::string();
    Prefs* prefs = GameHost::prefs();
    const std::string stored = prefs ? prefs->GetString(CLOUD_TOKEN_ID_KEY) : std::string();
    // With "A" stored and "B" signed in there is a conflict; "B" is then stored, so the next check
    // with "B" finds none. With nothing stored, as on a first sign-in, there is no conflict.
    userConflict = !stored.empty() && stored != id;
    if (userConflict) CloudManagerFireConflict(CloudConflictType::user_changed);
    // Without an id there is no cloud copy to ask for. The check still counts as finished, so that
    // listeners can go on, and the stored id is kept.
    if (id.empty()) return InvokeUserCloudChecked();
    if (prefs) prefs->SetString(CLOUD_TOKEN_ID_KEY, id);
    localPlayerID = id;
    // The controller cannot be null here: a missing one gives an empty id, which has returned
    // above.
    controller->ReadData();
}

Bytes CloudManager::WriteBlob(const CloudCustomData& data) { return WriteRecord(data); }

std::optional<CloudCustomData> CloudManager::ReadBlob(ByteView blob, std::string& error)
{
    // The limits bound size, element count and depth, because the blob comes from outside the
    // game.
    RecordRead<CloudCustomData> read = ReadRecord<CloudCustomData>(blob, kCloudBlobLimits);
    error = std::move(read.error);
    return std::move(read.value);
}

void CloudManager::DeserializeFailed(const std::string& why)
{
    engine().log().Error(std::string(kDeserializeError) + " (" + why + ")");
    // This flag makes SaveData refuse uploads, so a cloud copy that could not be read is not
    // overwritten by local data.
    errorLoadingData = true;
}

void CloudManager::CheckCloudData(ByteView strLoadedData, bool userConflictDetected)
{
    canSave = true;
    std::string error;
    std::optional<CloudCustomData> copy = ReadBlob(strLoadedData, error);
    if (!copy) return DeserializeFailed(error);
    // With another account the copy is offered without comparing progress, since the two games
    // belong to different users.
    if (userConflictDetected) {
        cloudGameIfResolveWithCloud = std::move(copy);
        return ShowConflictPanel(true);
    }
    CheckDataConflict(*copy);
}

void CloudManager::CheckDataConflict(const CloudCustomData& cloudData)
{
    const ManagerSaveGame* saves = ManagerSaveGame::instance();
    // The key is the record type followed by "_", the form used for the save files. A copy without
    // this entry has no progress to compare, so nothing is offered.
    const Bytes* entry = cloudData.GetValueFromKey("PlayerInfo_DAO_");
    if (!saves || !entry || entry->empty()) return InvokeUserCloudChecked();
    RecordRead<PlayerInfo_DAO> cloudPlayer = saves->GetPlayerInfoDaoFromByteArray(*entry);
    if (!cloudPlayer.value) return DeserializeFailed(cloudPlayer.error);
    const PlayerInfo_DAO* local = ManagerPlayerData::ProfileRecord();
    // A missing local profile counts as 0 metres, so any distance driven in the cloud copy leads
    // to the offer.
    const float localMeters = local ? local->totalMetersDriven() : 0.0f;
    // The cloud must be strictly ahead: 1500 against 1200 metres is offered, 1200 against 1200 is
    // not. Written as a negated comparison, it also treats a NaN distance as not ahead.
    if (!(cloudPlayer.value->totalMetersDriven() > localMeters)) return InvokeUserCloudChecked();
    // Kept as a copy, because the caller's data is gone by the time the player presses the button.
    cloudGameIfResolveWithCloud = cloudData;
    ShowConflictPanel(false);
    CloudManagerFireConflict(CloudConflictType::old_savegame);
}

void CloudManager::ShowConflictPanel(bool userConflictDetected)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) {
        // The user interface may not be up yet. The routine waits and calls back here, again and
        // again until there is a navigation manager, and the real-time wait also passes while game
        // time stands still.
        StartRoutine(TryAgainShowPopup(userConflictDetected));
        return;
    }
    if (CloudConflictPanel* panel = navigation->ShowPopUp<CloudConflictPanel>()) panel->Setup(userConflictDetected);
}

Routine CloudManager::TryAgainShowPopup(bool userConflictDetected)
{
    co_await WaitForSecondsRealtime{kPopupRetrySeconds};
    ShowConflictPanel(userConflictDetected);
}

void CloudManager::ResetUserConflictNoGame() { ShowConflictPanel(true); }

// The copy replaces the local files as one step: every entry is written to a temporary file first, and the save
// files are swapped only when all of them were written. A failure leaves the local progress as it was.
void CloudManager::ApplyCloudDataButton()
{
    ManagerSaveGame* saves = ManagerSaveGame::instance();
    if (!saves) return;
    // RestoreFromCloud takes no argument, so the chosen copy has to be in place before the call.
    saves->currentCloudData = cloudGameIfResolveWithCloud.value_or(CloudCustomData{});
    const FileResult restored = saves->RestoreFromCloud();
    if (!restored) {
        engine().log().Error("CLOUD error: the cloud copy cannot replace the local save files: " + restored.error);
        // Returning here leaves the old-version file, the restore mark and the running scene
        // untouched.
        return;
    }
    // Comes after the restore has succeeded. If the file stayed and were dated later than the
    // restored application record, the next load could import it over the restored game.
    ZAV_ObscuredPrefs::RemoveLegacy4SaveGame();
    if (Prefs* prefs = GameHost::prefs()) prefs->SetInt(kCloudRestoreKey, 1);
    ReloadGame();
}

void CloudManager::ReloadGame() { engine().scenes().LoadScene(kReloadScene, LoadSceneMode::Single); }

void CloudManager::DeleteCloud()
{
    // Does nothing when there is no controller or it is of another type.
    if (auto* controller = dynamic_cast<GPCloudController*>(cloudController.get())) controller->DeleteGameData();
}

void CloudManager::InvokeUserCloudChecked()
{
    if (paused) {
        // Several checks that end during one pause merge into a single event, raised by Update
        // after the resume.
        pendingUserCloudChecked = true;
        return;
    }
    UserCloudChecked.Raise();
}

void CloudManager::LaunchOnSave(std::function<void()> actionAfterSave)
{
    // Offline, the request is dropped together with its action; it is not queued.
    if (!CloudManagerOnline()) return;
    const ManagerSaveGame* saves = ManagerSaveGame::instance();
    if (!saves) return;
    SaveData(WriteBlob(saves->currentCloudData), std::move(actionAfterSave));
}

void CloudManager::SaveData(Bytes strCloudData, std::function<void()> actionAfterSave)
{
    const RemoteConfig* config = RemoteConfig::instance();
    AbstractCloudController* controller = cloudController.get();
    // Nothing is uploaded before the configuration is read and canSave is set, so an early save
    // cannot replace a cloud copy that has not been looked at. A refused request leaves the
    // earlier action in place.
    if (!config || !config->isRemoteConfigReaded || !CloudManagerCloudEnabled() || !controller || !canSave ||
        errorLoadingData)
        return;
    // Set even while an upload runs, so the latest action replaces the one given with that upload.
    controller->SetActionAfterSave(std::move(actionAfterSave));
    if (saving) {
        // One flag stands for any number of requests: three saves during an upload cause one more
        // upload. Their data is dropped here, because LaunchOnFinishSave serialises the current
        // copy again.
        needReSave = true;
        return;
    }
    // Set before the call, because a controller that answers within SaveGame would otherwise have
    // its clearing of the flag undone.
    saving = true;
    controller->SaveGame(std::move(strCloudData), 0.0);
}

// A save asked for during the upload that just ended is uploaded now, with the copy as it stands.
void CloudManager::LaunchOnFinishSave()
{
    // Has to come before LaunchOnSave; with the flag still set, SaveData would only queue the
    // request again.
    saving = false;
    if (!needReSave) return;
    needReSave = false;
    AbstractCloudController* controller = cloudController.get();
    // Passes the stored action on, because SaveData overwrites it with whatever it is given.
    LaunchOnSave(controller ? controller->actionAfterSave : std::function<void()>{});
}
