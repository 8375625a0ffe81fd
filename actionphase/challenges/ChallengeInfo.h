// One challenge of the catalogue at run time: its kind, its id, its name key and its saved result. The car
// catalogue's unlock check reads `challengePersistentData->completed()`.
#pragma once

#include <string>

#include "playerdata/ChallengeID.h"

class ChallengeInfo_DAO;

class ChallengeInfo {
public:
    ChallengeType challengeType = ChallengeType::none;
    ChallengeID challengeID = ChallengeID::none;
    std::string challengeNameKey;
    // The saved record, owned by its file wrapper in the save manager; null until attached at start-up.
    ChallengeInfo_DAO* challengePersistentData = nullptr;
};
