#include "playerdata/ManagerRewards.h"

#include "frame/Conversor.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
PlayerInfo_DAO* PlayerRecord()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    return playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
}
}  // namespace

bool ManagerRewards::CanInitialize()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    return playerData && playerData->initialized();
}

void ManagerRewards::Initialize(std::function<void()> onInitialize)
{
    InitializeEvents();
    InitializeRewards();
    lastPlayerDistance = PlayerTotalMeters();
    SetPluginState(PluginState::READY);
    SetInitialized(true);
    if (onInitialize) onInitialize();
}

// Each handler is subscribed once, however often the configuration is applied again.
void ManagerRewards::InitializeEvents()
{
    if (PlayerInfo_DAO* record = PlayerRecord()) {
        record->TotalDistanceChanged.Remove(this, &ManagerRewards::SumDistanceDriven);
        record->TotalDistanceChanged.Add(this, &ManagerRewards::SumDistanceDriven);
    }
    ManagerSaveGame::PreSaveStage.Remove(this, &ManagerRewards::UpdateDistanceLeft);
    ManagerSaveGame::PreSaveStage.Add(this, &ManagerRewards::UpdateDistanceLeft);
    RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerRewards::OnRemoteConfigReaded);
    RemoteConfig::RemoteConfigReaded.Add(this, &ManagerRewards::OnRemoteConfigReaded);
}

void ManagerRewards::InitializeRewards()
{
    distanceRewardInfo.reset();
    const RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData) return;
    for (const auto& reward : config->inGameData->abtest_retention_rewards.GetRewardInfo()) {
        if (reward->rewardType != RewardType::distance) continue;
        distanceRewardInfo = std::static_pointer_cast<DistanceRewardInfo>(reward);
        distanceRewardInfo->GetSavedGame();
        return;
    }
}

void ManagerRewards::OnRemoteConfigReaded()
{
    InitializeEvents();
    InitializeRewards();
}

void ManagerRewards::OnDestroy()
{
    if (PlayerInfo_DAO* record = PlayerRecord()) record->TotalDistanceChanged.Remove(this, &ManagerRewards::SumDistanceDriven);
    ManagerSaveGame::PreSaveStage.Remove(this, &ManagerRewards::UpdateDistanceLeft);
    RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerRewards::OnRemoteConfigReaded);
}

void ManagerRewards::SumDistanceDriven(float)
{
    UpdateDistanceLeft();
}

void ManagerRewards::UpdateDistanceLeft()
{
    const float total = PlayerTotalMeters();
    const float driven = total - lastPlayerDistance;
    lastPlayerDistance = total;
    DistanceRewardInfo_DAO* record = distanceRewardInfo ? distanceRewardInfo->persistentData() : nullptr;
    if (record) record->SetDistanceLeft(record->distanceLeft() - driven);
}

float ManagerRewards::GetDistanceFormatted()
{
    UpdateDistanceLeft();
    const DistanceRewardInfo_DAO* record = distanceRewardInfo ? distanceRewardInfo->persistentData() : nullptr;
    return record ? DAREdovu::Utils::Conversor::FromMettersTotUnit(record->distanceLeft(), false, false) : 0.0f;
}

float ManagerRewards::PlayerTotalMeters()
{
    const PlayerInfo_DAO* record = PlayerRecord();
    return record ? record->totalMetersDriven() : 0.0f;
}
