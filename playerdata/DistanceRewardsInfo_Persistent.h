// The distance reward's file wrapper.
#pragma once

#include <string>

#include "playerdata/Data_Persistent.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/PersistentSlot.h"

class DistanceRewardsInfo_Persistent : public Data_Persistent {
public:
    using Record = DistanceRewardInfo_DAO;
    static constexpr PersistentSlot kSlot = PersistentSlot::RewardDistanceInfo;

    DistanceRewardsInfo_Persistent() { genericDAO = &DAO; }

    FileResult DeleteFile() override { return Data_Persistent::DeleteFile<Record>(OptionalString()); }
    void SetDataToFileAndCloud() override { Data_Persistent::SetDataToFileAndCloud<Record>(OptionalString()); }
    void SetDataToFileFromCloud() override { Data_Persistent::SetDataToFileFromCloud<Record>(OptionalString()); }
    bool GetDataFromFile() override { return Data_Persistent::GetDataFromFile<Record>(DAO, OptionalString()); }
    // The old-version entry "keyTaskDistance1" (the total distance minus distanceLeft) comes with the rewards
    // manager, which owns the total.

    static std::string OptionalString() { return {}; }

    DistanceRewardInfo_DAO DAO;
};
