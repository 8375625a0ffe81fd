// The odometer: credits driven distance to the car's and the player's totals while all four wheels are on the
// ground above 3.194 m/s and the body is not frozen, notifies every 1,000 credited metres and asks for a save
// then. Each counted metre is credited twice, on purpose. In an online match nothing is credited and nothing
// saved; the notifications still come every 1,000 m of driving.
#pragma once

#include "platform/event.h"
#include "platform/math.h"
#include "vehicle/car/CarTricks.h"

class CarTricks_Distance : public CarTricks {
public:
    explicit CarTricks_Distance(CarStatus_ActionPhase& car);

    float distanceSaveThreshold = 1000.0f;   // metres per notification and save
    float velocityThreshold = 3.194f;        // m/s (about 11.5 km/h)
    float distanceIncrement = 0.0f;          // metres credited in the last counted step
    float distanceIncrementLimit = 0.0f;     // metres credited since the last threshold
    float currentSpeed = 0.0f;               // m/s at the last step

    // The car's local position at every threshold.
    static inline Event<Vector3> NewKmTravelled;

    void UpdateTrick(float deltaTime) override;
    void ForceUpdateTrick() override;

private:
    void CountStep(float deltaTime);
    void CountOnlineStep(float deltaTime);
    void ReachThreshold();
};
