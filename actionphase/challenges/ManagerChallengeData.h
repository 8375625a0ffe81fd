// The challenge catalogue, as far as the saved challenge records, their old-version mirror and the car unlock
// check need it today: the completion announcement, the old-version names of each challenge and the lookup of
// a challenge by id. Building the catalogue comes with the action phase's work.
#pragma once

#include <string>
#include <vector>

#include "actionphase/challenges/ChallengeInfo.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "playerdata/ChallengeID.h"

class ManagerChallengeData : public ZUNO::Singleton<ManagerChallengeData> {
public:
    Event<ChallengeID> ChallengeCompleted;
    std::vector<::ChallengeInfo> ChallengeInfo;   // the merged catalogue

    // The first catalogue entry with that id; null when the catalogue is empty or has no such entry.
    ::ChallengeInfo* GetChallengeByID(ChallengeID challengeID);

    void NotifyChallengeCompleted(ChallengeID challengeID) { ChallengeCompleted.Raise(challengeID); }
    // The old version's kind name: "Trial", "Radar" or "Crashable"; empty for none.
    static std::string GetChallengeKey_Original_String(ChallengeID challengeID);
    // The old version's scene name, "_2Game_Radar_01" ... "_2Game_Trial_04"; empty for none.
    static std::string GetChallengeSceneIndex_Original_String(ChallengeID challengeID);
    static ChallengeType GetChallengeType(ChallengeID challengeID);
};
