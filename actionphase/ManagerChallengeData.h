// The challenge catalogue, as far as the saved challenge records and their old-version mirror need it today:
// the completion announcement and the old-version names of each challenge. The catalogue itself comes with the
// action phase's work.
#pragma once

#include <string>

#include "frame/Singleton.h"
#include "platform/event.h"
#include "playerdata/ChallengeID.h"

class ManagerChallengeData : public ZUNO::Singleton<ManagerChallengeData> {
public:
    Event<ChallengeID> ChallengeCompleted;

    void NotifyChallengeCompleted(ChallengeID challengeID) { ChallengeCompleted.Raise(challengeID); }
    // The old version's kind name: "Trial", "Radar" or "Crashable"; empty for none.
    static std::string GetChallengeKey_Original_String(ChallengeID challengeID);
    // The old version's scene name, "_2Game_Radar_01" ... "_2Game_Trial_04"; empty for none.
    static std::string GetChallengeSceneIndex_Original_String(ChallengeID challengeID);
    static ChallengeType GetChallengeType(ChallengeID challengeID);
};
