// The test shared by the challenge courses' trigger volumes: at their first frame they take the "Player" layer's
// number and move to the layer that detects the player; they accept a collider on that layer that carries the
// player's trigger marker.
#pragma once

#include "platform/component.h"

class Collider;

namespace ChallengeTriggerVolume {
// Moves the volume to the detecting layer and gives the "Player" layer's number (13 when it has no name).
int SetUp(Component& volume);
bool IsPlayer(const Collider& other, int playerLayer);
}  // namespace ChallengeTriggerVolume
