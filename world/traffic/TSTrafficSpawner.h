// The traffic spawner of a driving sector. It keeps `amount` traffic cars alive around the player; the graphics
// profile lowers the amount on weak devices. Spawning itself comes with the traffic work.
#pragma once

#include "platform/component.h"

class TSTrafficSpawner : public Component {
public:
    int amount = 10;   // traffic cars kept alive
};
