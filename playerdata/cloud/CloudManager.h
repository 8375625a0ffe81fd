// The cloud copy of the player's progress, held in one saved game of the games service. The manager uploads the
// copy after every save, reads the cloud copy once the player is signed in, offers it in a popup when it holds
// more metres driven than the local progress (or the signed-in account changed), and when the player takes it,
// replaces the local save files with it and restarts the game.
//
// Uploads start only after the cloud copy was read in this run (or the player was signed in when the service
// started), only online, and never after a cloud copy proved unreadable. A save asked for while an upload is
// under way is uploaded once more when that upload ends.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/bytes.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "playerdata/cloud/CloudCustomData.h"

class AbstractCloudController;

class CloudManager : public ZUNO::Singleton<CloudManager>, public ManagerableBase {
public:
    enum class CloudConflictType { user_changed = 0, old_savegame = 1 };

    static constexpr const char* CLOUD_TOKEN_ID_KEY = "CLOUD_TOKEN_ID_KEY";
    static constexpr const char* kCloudRestoreKey = "key_cloudRestore";
    static constexpr const char* kReloadScene = "ReloadScene";
    static constexpr const char* kDeserializeError = "CLOUD error: can't deserialize cloud data";
    static constexpr float kPopupRetrySeconds = 2.0f;

    static inline Event<> UserCloudChecked;
    static inline bool pendingUserCloudChecked = false;
    static inline bool paused = false;

    CloudManager();

    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override { paused = true; }
    void ApplicationResume() override { paused = false; }

    virtual void OnSocialLogged();
    virtual void OnInternetStateChanged(bool connected);

    void LaunchOnSave(std::function<void()> actionAfterSave);
    void SaveData(Bytes strCloudData, std::function<void()> actionAfterSave);
    void LaunchOnFinishSave();
    void CheckUserID();
    void CheckCloudData(ByteView strLoadedData, bool userConflictDetected);
    void CheckDataConflict(const CloudCustomData& cloudData);
    void ShowConflictPanel(bool userConflictDetected);
    void ApplyCloudDataButton();
    void ReloadGame();
    void DeleteCloud();
    void ResetUserConflictNoGame();
    void LoadData() {}
    static void InvokeUserCloudChecked();

    // The blob of a cloud copy, and its reading within the bounds a cloud copy may take.
    static Bytes WriteBlob(const CloudCustomData& data);
    static std::optional<CloudCustomData> ReadBlob(ByteView blob, std::string& error);

    Ref<AbstractCloudController> cloudController;
    std::function<void()> onInitialized;
    bool pendingOnInitialized = false;
    bool canSave = true;
    bool saving = false;
    bool needReSave = false;
    bool userConflict = false;
    std::string localPlayerID;
    bool errorLoadingData = false;
    std::optional<CloudCustomData> cloudGameIfResolveWithCloud;

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(CloudManager);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void OnRemoteConfigReady();
    void Init();
    void DeserializeFailed(const std::string& why);
    Routine TryAgainShowPopup(bool userConflictDetected);
};
