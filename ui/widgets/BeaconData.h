// One guidance beacon as the missions describe it: its icon type, trigger radius, colour and scale, what it
// points at, and whether it removes itself when reached and plays the sonar animation.
#pragma once

#include "platform/color.h"
#include "platform/game_object.h"

// The value is the index into the beacon manager's icon sprites; generic has no icon.
enum class BeaconType { Exploration = 0, Speed = 1, Destruction = 2, city = 3, offroad = 4, airport = 5, generic = 6 };

struct BeaconData {
    BeaconType type = BeaconType::Exploration;
    float radius = 20.0f;   // metres
    Color color{1.0f, 197.0f / 255.0f, 2.0f / 255.0f, 1.0f};
    float scale = 1.0f;
    Ref<GameObject> target;   // none: the world beacon points at itself
    bool autoDestroy = true;
    bool sonar = true;
};
