// The application record's run-time face: the first-opened date, days played, the version that saved last and
// the analytics control-group flag, the launch flags, and the window of the starter-pack offer, open for a
// remotely configured number of seconds after the first opening.
//
// The game clock's start-up service makes the one TimeDataInfo; other code reaches it through
// TimeManagerImpl::instance()->timeDataInfo or the static members.
#pragma once

#include <memory>
#include <string>

#include "platform/datetime.h"
#include "platform/run_wide_state.h"

class ApplicationData_Persistent;
class DAO_ApplicationData;
class RemoteData;

class TimeDataInfo {
public:
    TimeDataInfo();
    ~TimeDataInfo();
    TimeDataInfo(const TimeDataInfo&) = delete;
    TimeDataInfo& operator=(const TimeDataInfo&) = delete;

    static const std::string& upgradingFromVersion() { return _upgradingFromVersion; }
    static bool upgradingSession() { return _upgradingSession; }
    static void SetUpgradingSession(bool value, std::string fromVersion);
    // Stored in the application record; marks it only when the value changes. False without a record.
    static void SetControlGroup(bool controlGroup);
    static bool GetControlGroup();
    static void ResetForNewRun()
    {
        firstSession = false;
        _upgradingFromVersion = "None";
        _upgradingSession = false;
    }
    TORVANE_RUN_WIDE_STATE(TimeDataInfo);

    // Takes the application record from the save manager, or makes and registers a fresh one.
    void GetSavedGame();
    // The offer's length from the configuration in use (the starter pack's timer).
    void OnRemoteConfigInitialized(const RemoteData& inGameData);
    // Zero once the window has closed (and until the configuration gave the offer a length).
    TimeSpan RemainingStarterPackTime();
    // The starter-pack offer may be shown: a profile that has not consumed it, inside the window, and a pack whose
    // car is not waiting to be claimed already.
    bool IsStartPackActive() const;
    int GetPlayedDays() const;
    int GetOfferSecons() const { return seconds; }
    // The first-opened date of the old-version store, when it has one.
    void LoadLegacy4SavedData(ApplicationData_Persistent& persistent);
    void SetDirty_LoadFromLegacy4();

    DAO_ApplicationData* persistentData = nullptr;
    int seconds = 0;
    static inline bool firstSession = false;

private:
    void ListenForOfferLength();

    std::shared_ptr<ApplicationData_Persistent> wrapper;
    static inline std::string _upgradingFromVersion = "None";
    static inline bool _upgradingSession = false;
};
