// One daily reward entry's file wrapper; the optional id is the reward id in decimal.
#pragma once

#include <string>

#include "playerdata/DailyRewardInfo_DAO.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PersistentSlot.h"

class DailyRewardsInfo_Persistent : public Data_Persistent {
public:
    using Record = DailyRewardInfo_DAO;
    static constexpr PersistentSlot kSlot = PersistentSlot::RewardDailyInfo;

    // The base works through genericDAO, so it has to point at this object's own record before any
    // save.
    DailyRewardsInfo_Persistent() { genericDAO = &DAO; }
    explicit DailyRewardsInfo_Persistent(int id) { DailyRewardsInfo_Persistent::Init(id); }

    void Init(int id) override
    {
        Data_Persistent::Init(id);
        // A fresh record drops everything held for an earlier id; the id is set afterwards because
        // this assignment would overwrite it.
        DAO = Record();
        DAO.rewardID = id;
        genericDAO = &DAO;
    }
    // The override hides the base's template of the same name, so the call has to be qualified and
    // given the record type.
    FileResult DeleteFile() override { return Data_Persistent::DeleteFile<Record>(OptionalString()); }
    void SetDataToFileAndCloud() override { Data_Persistent::SetDataToFileAndCloud<Record>(OptionalString()); }
    void SetDataToFileFromCloud() override { Data_Persistent::SetDataToFileFromCloud<Record>(OptionalString()); }
    bool GetDataFromFile() override
    {
        // Passing OptionalStringOf makes the read refuse a record with another reward id: a
        // wrapper for 7 that finds a record of 8 fails, and DAO keeps its content.
        return Data_Persistent::GetDataFromFile<Record>(DAO, OptionalString(), &OptionalStringOf);
    }
    void SetPlayerPref() override;

    // The id text comes from the record and not from enum_intValue, so the record's rewardID
    // decides which file is used.
    std::string OptionalString() const { return OptionalStringOf(DAO); }
    static std::string OptionalStringOf(const Record& record) { return std::to_string(record.rewardID); }

    DailyRewardInfo_DAO DAO;
    bool legacyTakeoverDone = false;   // the old-version takeover ran on this record in this run
};
