#include "multiplayer/car/BasicControl.h"

void BasicControl::Steer_Update(float value)
{
    steerValue = value;
}
