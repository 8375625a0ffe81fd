// Marks the pose a trial car is put back to before any checkpoint was passed.
#pragma once

#include "platform/component.h"

class ZAV_WayPointInitSpawn : public Component {};
