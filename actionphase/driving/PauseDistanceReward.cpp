/*
 * Fills the reward block from the reward configured in ManagerRewards and decides which half of it
 * is visible. ReadyReward is the one test of claimability, and UpdateStatus relies on it.
 * UpdateTexts works independently of that state, so the two can be called in either order.
 */
#include "actionphase/driving/PauseDistanceReward.h"

#include <string>

#include "actionphase/driving/PauseScreenInfo.h"
#include "frame/Conversor.h"
#include "platform/game_object.h"
#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerRewards.h"

namespace {
DistanceRewardInfo* ConfiguredReward()
{
    ManagerRewards* rewards = ManagerRewards::instance();
    return rewards ? rewards->distanceRewardInfo.get() : nullptr;
}

void SetText(const Ref<Text>& field, const std::string& value)
{
    if (Text* text = field.get()) text->SetText(value);
}
}  // namespace

// Needs three things in turn: a configured reward, its persistent record, and that record being
// ready to claim.
DistanceRewardInfo* PauseDistanceReward::ReadyReward()
{
    DistanceRewardInfo* reward = ConfiguredReward();
    const DistanceRewardInfo_DAO* record = reward ? reward->persistentData() : nullptr;
    return record && record->readyToClaim() ? reward : nullptr;
}

void PauseDistanceReward::UpdateTexts() const
{
    const DistanceRewardInfo* reward = ConfiguredReward();
    ManagerRewards* rewards = ManagerRewards::instance();
    const ManagerPlayerData* player = ManagerPlayerData::instance();
    if (!reward || !rewards) return;
    // The leading space separates number and unit; without player data just the space is appended.
    const std::string unit = " " + (player ? player->GetPlayerDistanceFormat() : std::string());
    // The full distance is stored in metres and converted here, whereas the remaining distance is
    // taken from GetDistanceFormatted without conversion.
    const float total = DAREdovu::Utils::Conversor::FromMettersTotUnit(reward->totalDistance, false, false);
    SetText(distanceRewardTotal,
            PauseScreenInfo::Formatted("str_pause_km_reachead", PauseScreenInfo::TwoDecimals(total) + unit));
    SetText(distanceRewardCurrent, PauseScreenInfo::Formatted(
                                       "str_pause_distance_left",
                                       PauseScreenInfo::TwoDecimals(rewards->GetDistanceFormatted()) + unit));
    SetText(distanceRewardCredits, PauseScreenInfo::Formatted("str_pause_win_credits", std::to_string(reward->reward)));
}

void PauseDistanceReward::UpdateStatus() const
{
    const bool ready = ReadyReward() != nullptr;
    // The two objects get opposite states, so exactly one is switched on when both are assigned.
    // With no reward configured, that is the distance block.
    if (GameObject* claim = distanceRewardClaimButton.get()) claim->SetActive(ready);
    if (GameObject* block = distanceRewardGO.get()) block->SetActive(!ready);
}
