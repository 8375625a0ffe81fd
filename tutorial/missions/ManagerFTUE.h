// The tutorial manager: a start-up service that owns the tutorial record, decides once per run whether the game
// starts with a tutorial, and starts the one the system has, the missions tutorial. It takes the record from the
// save manager, so it starts after it.
#pragma once

#include <memory>
#include <vector>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "tutorial/missions/ITutorial.h"

class FTUE_Persistent;

class ManagerFTUE : public ZUNO::Singleton<ManagerFTUE>, public ManagerableBase {
public:
    static constexpr int kNoTutorial = 3;

    // Debug choice: -1 the remote configuration decides, 3 no tutorial at all, any other value allows the
    // missions tutorial whatever the remote configuration says.
    static inline int debug_FirstTutorial = -1;
    static inline bool debug_ResetProgress = false;

    bool CanInitialize() override { return !isInitialized; }
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override {}
    void ApplicationResume() override {}

    // The first tutorial whose progress is below 1 (1, more, or not a number count as done), or none.
    ZUNO::FTUE::ITutorial* GetTutorialPending() const;
    bool PendingFTUE() const;
    void StartGameWithFTUE() { DoNextTutorial(); }
    void DoNextTutorial();
    // Takes the old-version store's tutorial values into the record.
    void LoadLegacy4SavedData(FTUE_Persistent& persistent);
    void SetDirty_LoadFromLegacy4();

    std::vector<std::unique_ptr<ZUNO::FTUE::ITutorial>> tutorialList;
    ZUNO::FTUE::ITutorial* currentTutorial = nullptr;

private:
    std::shared_ptr<FTUE_Persistent> TakeRecord();
};
