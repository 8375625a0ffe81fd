/*
 * Binds the run's player profile to its record once the save files have been read, and answers for
 * it from then on. The static readers work without a service or a bound record, while the other
 * methods use the profile directly. A pause stamps the clock, and the resume measures against that
 * stamp to decide whether a new session counts.
 */
#include "playerdata/ManagerPlayerData.h"

#include "frame/Conversor.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo_DAO.h"

PlayerInfo_DAO* ManagerPlayerData::ProfileRecord()
{
    ManagerPlayerData* data = instance();
    return data && data->profilePlayerInfo ? data->profilePlayerInfo->playerPersistentData : nullptr;
}

CarID ManagerPlayerData::PlayerSelectedCar()
{
    // A temporary default record answers here, so asking early changes nothing in the profile.
    if (!ProfileRecord()) return PlayerInfo_DAO().selectedCar();
    return instance()->profilePlayerInfo->GetPlayerSelectedCar();
}

void ManagerPlayerData::ResetForNewRun()
{
    OnInitialize.Clear();
    DAREdovu::Utils::Conversor::playerUnitSystem = nullptr;
    PlayerInfo::ResetForNewRun();
}

bool ManagerPlayerData::CanInitialize()
{
    const ManagerSaveGame* saveGame = ManagerSaveGame::instance();
    return saveGame && saveGame->initialized();
}

// No failure path: a profile that could not be read is replaced by a fresh one inside GetSavedGame. The
// callback runs first, then the listeners of OnInitialize.
void ManagerPlayerData::Initialize(std::function<void()> onInitialize)
{
    if (initialized()) return;
    profilePlayerInfo->GetSavedGame();
    // Every unit conversion of the game follows the player's choice from here on.
    DAREdovu::Utils::Conversor::playerUnitSystem = [] {
        // The manager is looked up at each conversion instead of being captured, so a missing
        // manager or record gives metric.
        const ManagerPlayerData* playerData = instance();
        const PlayerInfo_DAO* record = playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
        return record ? record->units() : UnitSystem::Metric;
    };
    // Both states are set before the callbacks run, so code started by them already finds the
    // manager initialized, which ManagerRewards requires.
    SetPluginState(PluginState::READY);
    SetInitialized(true);
    if (onInitialize) onInitialize();
    OnInitialize.Raise();
}

void ManagerPlayerData::ApplicationPause()
{
    ManagerableBase::ApplicationPause();
    realtimeSinceStartup = RealTimeNow();
}

void ManagerPlayerData::ApplicationResume()
{
    ManagerableBase::ApplicationResume();
    MyApplicationPause(false);
}

void ManagerPlayerData::MyApplicationPause(bool pause)
{
    if (pause) {
        realtimeSinceStartup = RealTimeNow();
        return;
    }
    // The comparison is strict: with a stamp at 1000 s, a resume at 1300 s counts nothing and one
    // at 1301 s adds a session.
    if (RealTimeNow() - realtimeSinceStartup > MAX_AFK_TIME_TO_COUNT_NEW_SESSION)
        profilePlayerInfo->SetAmplitudeSessions(profilePlayerInfo->amplitudeSessions() + 1);
}

std::string ManagerPlayerData::GetPlayerDistanceFormat() const
{
    return DAREdovu::Utils::Conversor::GetDistanceUnitBySystem();
}

float ManagerPlayerData::RealTimeNow()
{
    return static_cast<float>(engine().time().realtimeSinceStartup());
}
