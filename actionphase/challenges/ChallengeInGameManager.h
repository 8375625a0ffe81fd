// The challenge scene's controller, as far as the car's respawn reaches it: whether an out-of-course respawn of
// the player's car is under way. The run itself (states, screens, results) comes with the challenge work.
#pragma once

#include "frame/Singleton.h"

class ChallengeInGameManager : public ZUNO::SceneSingleton<ChallengeInGameManager> {
public:
    bool RespawningPlayer() const { return respawningPlayer; }
    void SetRespawningPlayer(bool value) { respawningPlayer = value; }

private:
    bool respawningPlayer = false;
};
