// The challenge scene's controller, as far as the car's respawn and the driving toasts reach it: whether an
// out-of-course respawn of the player's car is under way, which challenge runs and how long it has run. The run
// itself (states, screens, results) comes with the challenge work.
#pragma once

#include "frame/Singleton.h"
#include "playerdata/ChallengeID.h"

class ChallengeInGameManager : public ZUNO::SceneSingleton<ChallengeInGameManager> {
public:
    struct Chronometer {
        float elapsedTime = 0.0f;   // seconds of the run
    };

    bool RespawningPlayer() const { return respawningPlayer; }
    void SetRespawningPlayer(bool value) { respawningPlayer = value; }

    ChallengeID challengeID = ChallengeID::none;
    Chronometer chronometer;

private:
    bool respawningPlayer = false;
};
