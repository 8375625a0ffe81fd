// One challenge's file wrapper; the optional id is the challenge id's name ("radar_1").
#pragma once

#include <string>

#include "platform/enum_names.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PersistentSlot.h"

// Ties the base's template calls to ChallengeInfo_DAO, with the challenge's name as the id text
// for each file call. genericDAO holds the address of a member of this object and must not outlive
// it.
class ChallengeInfo_Persistent : public Data_Persistent {
public:
    using Record = ChallengeInfo_DAO;
    static constexpr PersistentSlot kSlot = PersistentSlot::ChallengeInfo;

    ChallengeInfo_Persistent() { genericDAO = &challengeInfoDAO; }
    // Naming the class makes plain that this Init runs, and not an override of a derived class,
    // which does not exist yet at this point.
    explicit ChallengeInfo_Persistent(int id) { ChallengeInfo_Persistent::Init(id); }

    void Init(int id) override
    {
        Data_Persistent::Init(id);
        // Starts over with an empty result for the id: not completed, score -1. A load therefore
        // has to follow Init, not precede it.
        challengeInfoDAO = Record(static_cast<ChallengeID>(id));
        genericDAO = &challengeInfoDAO;
    }
    FileResult DeleteFile() override { return Data_Persistent::DeleteFile<Record>(OptionalString()); }
    void SetDataToFileAndCloud() override { Data_Persistent::SetDataToFileAndCloud<Record>(OptionalString()); }
    void SetDataToFileFromCloud() override { Data_Persistent::SetDataToFileFromCloud<Record>(OptionalString()); }
    bool GetDataFromFile() override
    {
        return Data_Persistent::GetDataFromFile<Record>(challengeInfoDAO, OptionalString(), &OptionalStringOf);
    }
    void SetPlayerPref() override;

    std::string OptionalString() const { return OptionalStringOf(challengeInfoDAO); }
    static std::string OptionalStringOf(const Record& record)
    {
        // An unnamed id yields an empty text.
        return std::string(EnumName(record.challengeID).value_or(""));
    }

    ChallengeInfo_DAO challengeInfoDAO;
};
