// The traffic spawner of a driving sector. It keeps `amount` traffic cars alive around the player; the graphics
// profile lowers the amount on weak devices. Spawning itself comes with the traffic work.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

class TSTrafficSpawner : public Component {
public:
    int amount = 10;   // traffic cars kept alive
    Ref<GameObject> trafficCarsParent;   // the cars it spawned live under this object
};
