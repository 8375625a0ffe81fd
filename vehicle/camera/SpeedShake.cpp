/*
 * Adds noise scaled by speedLerp squared, so half speed shakes at a quarter of full strength;
 * without a controller or off the ground it adds nothing.
 */
#include "vehicle/camera/SpeedShake.h"

#include "vehicle/camera/CurrentCar.h"
#include "vehicle/physics/VehicleController.h"

CameraShake SpeedShake::Shape() const
{
    return {{xMaxShake, yMaxShake, zMaxShake}, {xScale, yScale, zScale}, {0.0f, 100.0f, 200.0f}};
}

void SpeedShake::Apply(CameraParams& cameraParams, VehicleInfo vehicleInfo)
{
    const Tarmic::VehicleController* controller = CurrentCar::Controller();
    if (!controller || !controller->grounded) return;
    Shape().Add(cameraParams, vehicleInfo.speedLerp * vehicleInfo.speedLerp, GameTime());
}
