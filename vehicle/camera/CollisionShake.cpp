/*
 * Turns impacts reported by the car's visuals into a decaying camera shake. Init subscribes to car
 * changes and adopts the current car at once, Apply reads that car's visuals, and Disable or the
 * destructor ends the subscription.
 */
#include "vehicle/camera/CollisionShake.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/visuals/ZAVVP_CarVisuals.h"

namespace {
constexpr float kSpeedForFullTrauma = 60.0f;   // m/s of one impact frame
}

CollisionShake::~CollisionShake()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &CollisionShake::OnNewCarInput);
}

CameraShake CollisionShake::Shape() const
{
    return {{xMaxShake, yMaxShake, zMaxShake}, {xScale, yScale, zScale}, {0.0f, 100.0f, 200.0f}};
}

void CollisionShake::Init()
{
    // Init can run again without a Disable between, so removing first keeps a single subscription.
    ActionPhaseLogic::NewCarInput.Remove(this, &CollisionShake::OnNewCarInput);
    ActionPhaseLogic::NewCarInput.Add(this, &CollisionShake::OnNewCarInput);
    if (const ActionPhaseLogic* logic = ActionPhaseLogic::instance()) OnNewCarInput(logic->currentCarInput.get());
}

void CollisionShake::Disable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &CollisionShake::OnNewCarInput);
}

void CollisionShake::OnNewCarInput(ZAV_CarInput* carInput)
{
    if (!carInput) return;
    carVisuals = carInput->GetComponent<ZAVVP::ZAVVP_CarVisuals>();
}

void CollisionShake::Apply(CameraParams& cameraParams, VehicleInfo vehicleInfo)
{
    (void)vehicleInfo;
    const ZAVVP::ZAVVP_CarVisuals* visuals = carVisuals.get();
    if (!visuals) return;
    if (visuals->localImpactVelocity.sqrMagnitude() > 0.0f) {
        // A lastCarSpeed of 30 adds 0.5, and a second such frame reaches the cap of 1.
        trauma = Mathf::Clamp01(trauma + visuals->lastCarSpeed() / kSpeedForFullTrauma);
    }
    Shape().Add(cameraParams, trauma, GameTime());
    // Fades after the shake is added, so an impact shows undiminished in its own frame; full
    // trauma lasts about 0.83 s at 1.2 per second.
    trauma = Mathf::Max(trauma - reduceTraumaFactor * DeltaTime(), 0.0f);
}
