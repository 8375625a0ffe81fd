// The marker on the collider that stands for the player during cinematics (on layer "Player", 13): the
// level-of-detail wake volumes accept it instead of the car's PlayerTrigger while a cinematic runs, so the
// scenery the cinematic camera passes comes up. info is a note for scene authors.
#pragma once

#include <string>

#include "platform/component.h"

class VisibilityDetectionTrigger : public Component {
public:
    std::string info;
};
