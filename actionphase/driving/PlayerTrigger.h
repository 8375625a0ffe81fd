// The marker on the trigger collider of the player's car (on layer "Player", 13). World trigger volumes accept
// a collider only when it carries this marker; info is a note for scene authors.
#pragma once

#include <string>

#include "platform/component.h"

class PlayerTrigger : public Component {
public:
    std::string info;
};
