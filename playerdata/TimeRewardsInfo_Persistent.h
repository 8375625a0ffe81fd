// The time reward's file wrapper.
#pragma once

#include <string>

#include "playerdata/Data_Persistent.h"
#include "playerdata/PersistentSlot.h"
#include "playerdata/TimeReward_DAO.h"

// Owns the time reward's record and ties it to the general file and cloud code of the base class.
// Each file or cloud override passes the record type and the same optional string, so all of them
// address the same entry.
class TimeRewardsInfo_Persistent : public Data_Persistent {
public:
    using Record = TimeReward_DAO;
    static constexpr PersistentSlot kSlot = PersistentSlot::RewardTimeInfo;

    // The base class gets a pointer to a member of this very object, so it is valid only as long
    // as the wrapper lives.
    TimeRewardsInfo_Persistent() { genericDAO = &DAO; }

    FileResult DeleteFile() override { return Data_Persistent::DeleteFile<Record>(OptionalString()); }
    void SetDataToFileAndCloud() override { Data_Persistent::SetDataToFileAndCloud<Record>(OptionalString()); }
    void SetDataToFileFromCloud() override { Data_Persistent::SetDataToFileFromCloud<Record>(OptionalString()); }
    bool GetDataFromFile() override { return Data_Persistent::GetDataFromFile<Record>(DAO, OptionalString()); }
    void SetPlayerPref() override;

    static std::string OptionalString() { return {}; }

    TimeReward_DAO DAO;
    bool legacyTakeoverDone = false;   // the old-version takeover ran on this record in this run
};
