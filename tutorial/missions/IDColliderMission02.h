// An id carried by a mission collider, for scene objects and animations that tell mission colliders apart.
#pragma once

#include "platform/component.h"

namespace ZUNO::FTUE {

class IDColliderMission02 : public Component {
public:
    void Setup(int value) { id = value; }

    int id = 0;
};

}  // namespace ZUNO::FTUE
