// The tutorial manager: a start-up service that owns the tutorial record, decides once per run whether the game
// starts with a tutorial, and starts the one the system has, the missions tutorial. It takes the record from the
// save manager, so it starts after it.
#pragma once

#include <memory>
#include <vector>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "frame/assetpacks/BundleObject.h"
#include "platform/run_wide_state.h"
#include "tutorial/missions/ITutorial.h"

class FTUE_Persistent;

class ManagerFTUE : public ZUNO::Singleton<ManagerFTUE>, public ManagerableBase {
public:
    static constexpr int kNoTutorial = 3;

    // Debug choice: -1 the remote configuration decides, 3 no tutorial at all, any other value allows the
    // missions tutorial whatever the remote configuration says.
    static inline int debug_FirstTutorial = -1;
    static inline bool debug_ResetProgress = false;
    static void ResetForNewRun()
    {
        debug_FirstTutorial = -1;
        debug_ResetProgress = false;
    }
    TORVANE_RUN_WIDE_STATE(ManagerFTUE);

    bool CanInitialize() override { return !isInitialized; }
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override {}
    void ApplicationResume() override {}

    // The first tutorial whose progress is below 1 (1, more, or not a number count as done), or none.
    ZUNO::FTUE::ITutorial* GetTutorialPending() const;
    // Whether the game must start with the pending tutorial: before the remote configuration has been read a
    // pending tutorial counts as wanted; the missions tutorial then follows the remote switch.
    bool PendingFTUE() const;
    // The remote switch of the missions tutorial, unless a debug choice overrides it.
    static bool IsMissionsTutorialAllowedRemoteConfig();
    void StartGameWithFTUE() { DoNextTutorial(); }
    void DoNextTutorial();
    // Takes the old-version store's tutorial values into the record.
    void LoadLegacy4SavedData(FTUE_Persistent& persistent);
    void SetDirty_LoadFromLegacy4();

    // The template carrying the tutorial missions' scene controller, in its asset pack.
    BundleObject tutorialMissionsSceneControllerPrefab;
    std::vector<std::unique_ptr<ZUNO::FTUE::ITutorial>> tutorialList;
    ZUNO::FTUE::ITutorial* currentTutorial = nullptr;

private:
    std::shared_ptr<FTUE_Persistent> TakeRecord();
};
