#include "playerdata/TimeRewardInfo.h"

#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/TimeRewardsInfo_Persistent.h"

void TimeRewardInfo::GetSavedGame()
{
    ManagerSaveGame* manager = ManagerSaveGame::instance();
    wrapper = manager ? manager->GetPersistent<TimeRewardsInfo_Persistent>() : nullptr;
    if (!wrapper) {
        wrapper = std::make_shared<TimeRewardsInfo_Persistent>();
        wrapper->DAO.rewardType = RewardType::time;
        wrapper->DAO.rewardID = rewardID;
        if (manager) manager->Add_PersistentData(wrapper);
    }
    TimeReward_DAO& record = wrapper->DAO;
    if (!record.readyToClaim() && record.timeLeft() <= 0.0f) record.SetTimeLeft(time);
}

TimeReward_DAO* TimeRewardInfo::persistentData() const
{
    return wrapper ? &wrapper->DAO : nullptr;
}

void TimeRewardInfo::Claim(bool)
{
    OnRewardClaimed.Raise(rewardType);
    TimeReward_DAO* record = persistentData();
    if (record) record->SetReadyToClaim(false);
    if (ManagerPlayerData* playerData = ManagerPlayerData::instance()) {
        playerData->profilePlayerInfo->AddCurrency(reward, PlayerInfo::CurrencyInputSource::daily_reward);
    }
    if (record) record->SetTimeLeft(time);
}
