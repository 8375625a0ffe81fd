// One challenge of the catalogue: its kind, its id and its name key (set up with the catalogue), its definition
// from the configuration and its saved result (attached at start-up). The car catalogue's unlock check reads
// `challengePersistentData->completed()`.
#pragma once

#include <memory>
#include <string>

#include "playerdata/ChallengeID.h"

class Challenge;
class ChallengeInfo_DAO;
class ChallengeInfo_Persistent;

class ChallengeInfo {
public:
    // The definition of the configuration in use, each reward checked against the local default row; null when
    // neither set has a row for the id.
    void GetChallenge();
    // Attaches the saved record, made fresh (score -1) when the save manager has none; imports the old version's
    // best score when the old store is being migrated or the record could not be read.
    void GetSavedGame();

    ChallengeType challengeType = ChallengeType::none;
    ChallengeID challengeID = ChallengeID::none;
    std::string challengeNameKey;
    std::shared_ptr<Challenge> challenge;
    // The saved record, owned by its file wrapper in the save manager; null until attached at start-up.
    ChallengeInfo_DAO* challengePersistentData = nullptr;

private:
    void LoadLegacy4SavedData(const std::shared_ptr<ChallengeInfo_Persistent>& persistent);
};

// The editor lists type their entries by kind; the kinds add nothing else.
class ChallengeInfo_Trial : public ChallengeInfo {};
class ChallengeInfo_Radar : public ChallengeInfo {};
class ChallengeInfo_Destruction : public ChallengeInfo {};
