// Where the next drive puts the player's car: handed from the scene that asks for the drive to the driving
// scene through the scene manager.
#pragma once

#include "frame/Scenes.h"
#include "platform/math.h"

enum class CarSpawnPointType {
    Default = 0,
    ChangeCar = 1,
    ActionPhase = 2,
    GaragePaint = 3,
    Challenge = 4,
    ChallengeReset = 5,
    LifeGuard = 6,
    tutorialFTUE = 7,
};

struct CarSpawnPoint {
    bool loadMapSector = false;   // load mapSector as the additive map scene of the next drive
    CarSpawnPointType cameFrom = CarSpawnPointType::Default;
    Scenes mapSector = Scenes::None;
    Vector3 globalPosition{};
    Quaternion globalRotation = Quaternion::identity();
};
