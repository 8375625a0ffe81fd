// The distance reward's file wrapper.
#pragma once

#include <string>

#include "playerdata/Data_Persistent.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/PersistentSlot.h"

// Couples the distance reward's record with its save slot. The file and cloud calls pass on to the
// base class templates, with the record type filled in.
class DistanceRewardsInfo_Persistent : public Data_Persistent {
public:
    using Record = DistanceRewardInfo_DAO;
    static constexpr PersistentSlot kSlot = PersistentSlot::RewardDistanceInfo;

    // The base class reaches the record through this pointer, which leads into this same object.
    DistanceRewardsInfo_Persistent() { genericDAO = &DAO; }

    // The base name is spelled out because the override hides the base templates of the same name.
    FileResult DeleteFile() override { return Data_Persistent::DeleteFile<Record>(OptionalString()); }
    void SetDataToFileAndCloud() override { Data_Persistent::SetDataToFileAndCloud<Record>(OptionalString()); }
    void SetDataToFileFromCloud() override { Data_Persistent::SetDataToFileFromCloud<Record>(OptionalString()); }
    bool GetDataFromFile() override { return Data_Persistent::GetDataFromFile<Record>(DAO, OptionalString()); }
    void SetPlayerPref() override;

    static std::string OptionalString() { return {}; }

    DistanceRewardInfo_DAO DAO;
    bool legacyTakeoverDone = false;   // the old-version takeover ran on this record in this run
};
