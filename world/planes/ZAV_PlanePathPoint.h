// One marker of a plane's closed path: where to head next and how (speed, gravity, rotation locks, teleport).
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/object.h"

class GameObject;

enum class planeManoeuvre : std::int32_t { none = 0, idle = 1, moving = 2, takeOff = 3, landing = 4 };

class ZAV_PlanePathPoint : public Component {
public:
    planeManoeuvre Maneuvre = planeManoeuvre::none;
    bool gravity = true;
    bool freezeRotation = true;
    bool overrideVelocity = false;
    float linearVelocity = 1000.0f;
    float angularVelocity = 1.0f;
    bool useAceleration = false;
    float acelerationRate = 0.1f;
    bool useRotationOffset = false;
    Ref<GameObject> RotationOffset;
    bool TeleportToNextPoint = false;
};
