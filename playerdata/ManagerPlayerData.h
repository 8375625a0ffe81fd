// The start-up service that owns the one player profile of the run: it binds the profile to its saved record
// once the save manager has read the save files, counts an analytics session whenever the game comes back
// after more than 300 s in the background, and keeps the car-lights mode of the run (never saved).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "playerdata/PlayerInfo.h"
#include "vehicle/car/CarLightsMode.h"

class ManagerPlayerData : public ZUNO::Singleton<ManagerPlayerData>, public ManagerableBase {
public:
    static constexpr float MAX_AFK_TIME_TO_COUNT_NEW_SESSION = 300.0f;

    // Raised once, after the start-up callback, when the profile has been bound.
    static inline Event<> OnInitialize;

    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override;
    void ApplicationResume() override;
    void MyApplicationPause(bool pause);

    PlayerInfo& GetDefaultPlayerInfo() { return *profilePlayerInfo; }
    // The live profile's saved record, or none while there is no player data or no bound record.
    static PlayerInfo_DAO* ProfileRecord();
    // The car the player drives: the live profile's selection (repaired as PlayerInfo repairs it). While there
    // is no bound record (a garage or driving scene run on its own) a fresh record's car stands in, so there
    // is always a real car to show, spawn or photograph.
    static CarID PlayerSelectedCar();
    // "KM" or "MI", by the player's unit system.
    std::string GetPlayerDistanceFormat() const;
    CarLightsMode carLightsMode() const { return _carLightsMode; }
    void SetCarLightsMode(CarLightsMode value) { _carLightsMode = value; }

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ManagerPlayerData);

    // Shared with the cars of the catalogue, which listen to the profile's record.
    std::shared_ptr<PlayerInfo> profilePlayerInfo = std::make_shared<PlayerInfo>();
    float realtimeSinceStartup = 0.0f;   // real-time clock at the last pause, seconds

private:
    float RealTimeNow();

    CarLightsMode _carLightsMode = CarLightsMode::lights_auto;
};
