// The challenge scene's controller, as far as the driving scene reaches it: the kind of challenge the scene runs,
// which challenge runs and how long it has run, and whether an out-of-course respawn of the player's car is under
// way. The run itself (states, screens, results) comes with the challenge work.
#pragma once

#include "frame/Singleton.h"
#include "playerdata/ChallengeID.h"

class ChallengeInGameManager : public ZUNO::SceneSingleton<ChallengeInGameManager> {
public:
    struct Chronometer {
        float elapsedTime = 0.0f;   // seconds of the run
    };

    ChallengeType GetChallengeType() const { return challengeType; }
    bool RespawningPlayer() const { return respawningPlayer; }
    void SetRespawningPlayer(bool value) { respawningPlayer = value; }

    ChallengeType challengeType = ChallengeType::none;
    ChallengeID challengeID = ChallengeID::none;
    Chronometer chronometer;

private:
    bool respawningPlayer = false;
};
