// The platform side of the cloud save: one component per platform that knows the games service's saved-game
// calls. The cloud manager adds it to its own object and hands it the blob to write or asks it to read one; the
// controller answers through the manager (CheckCloudData, LaunchOnFinishSave, canSave). An action to run after
// a successful write waits while the application is paused and runs on the first frame after the resume.
#pragma once

#include <functional>
#include <string>

#include "platform/bytes.h"
#include "platform/component.h"
#include "platform/object.h"

class CloudManager;
class GamesSavedGames;

class AbstractCloudController : public Component {
public:
    static constexpr const char* kSavedGameSuffix = "_saved_game";

    virtual void Init(CloudManager& manager);
    virtual void SaveGame(Bytes strCloudData, double playedTime) = 0;
    virtual void ReadData() = 0;
    virtual std::string GetUserID() const = 0;

    void SetActionAfterSave(std::function<void()> action) { actionAfterSave = std::move(action); }
    void InvokeActionAfterSave();

    std::string savedFileName;
    Ref<CloudManager> cloudManager;
    std::function<void()> actionAfterSave;
    bool pendingActionAfterSave = false;
    bool paused = false;
    bool _hasStarted = false;

    // The saved game's name, a setting; empty: the application identifier + kSavedGameSuffix.
    static inline std::string savedGameName;
    // The platform's saved games, set by the app; none: every request fails.
    static inline GamesSavedGames* service = nullptr;

protected:
    void Start() override { _hasStarted = true; }
    void Update() override;
    void OnApplicationPause(bool pause) override;
};
