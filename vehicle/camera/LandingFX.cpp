/*
 * Detects the moment the car regains contact and turns its falling speed into a decaying shake.
 * Contact joins two sources: the controller's grounded state, polled in Apply, and body
 * collisions, which the car visuals' events record in collideFlag. Init follows car changes and
 * moves those event hooks to the new car; Disable and the destructor release them.
 */
#include "vehicle/camera/LandingFX.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "vehicle/camera/CurrentCar.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/visuals/ZAVVP_CarVisuals.h"

LandingFX::~LandingFX()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &LandingFX::OnNewCarInput);
    Unhook();
}

CameraShake LandingFX::Shape() const
{
    return {{xMaxShake, yMaxShake, zMaxShake}, {xScale, yScale, zScale}, {0.0f, 500.0f, 1000.0f}};
}

void LandingFX::Init()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &LandingFX::OnNewCarInput);
    ActionPhaseLogic::NewCarInput.Add(this, &LandingFX::OnNewCarInput);
    if (const ActionPhaseLogic* logic = ActionPhaseLogic::instance()) OnNewCarInput(logic->currentCarInput.get());
}

void LandingFX::Disable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &LandingFX::OnNewCarInput);
    Unhook();
}

void LandingFX::Unhook()
{
    ZAVVP::ZAVVP_CarVisuals* visuals = carVisuals.get();
    if (!visuals) return;
    visuals->collisionEnter.Remove(this, &LandingFX::OnCollisionEnter);
    visuals->collisionExit.Remove(this, &LandingFX::OnCollisionExit);
}

void LandingFX::OnNewCarInput(ZAV_CarInput* carInput)
{
    if (!carInput) return;
    // Must run before carVisuals is replaced, or the old car's events would stay hooked with no
    // reference left to remove them.
    Unhook();
    carVisuals = carInput->GetComponent<ZAVVP::ZAVVP_CarVisuals>();
    ZAVVP::ZAVVP_CarVisuals* visuals = carVisuals.get();
    if (!visuals) return;
    // Removed first, so a car announced twice is still heard once.
    Unhook();
    visuals->collisionEnter.Add(this, &LandingFX::OnCollisionEnter);
    visuals->collisionExit.Add(this, &LandingFX::OnCollisionExit);
}

void LandingFX::Apply(CameraParams& cameraParams, VehicleInfo vehicleInfo)
{
    const Tarmic::VehicleController* controller = CurrentCar::Controller();
    const bool contact = (controller && controller->grounded) || collideFlag;
    // True just in the first frame of contact, so staying on the ground adds no more trauma.
    if (contact && !grounded) {
        const Rigidbody* body = vehicleInfo.rigidbody.get();
        const float downwards = body ? Mathf::Max(-body->velocity().y, 0.0f) : 0.0f;
        // Falling at 4 m/s with the default maximum of 10 adds 0.4. A rising car or a missing body
        // adds nothing.
        trauma = Mathf::Min(trauma + downwards / maxDownwardsSpeed, 1.0f);
    }
    Shape().Add(cameraParams, trauma, GameTime());
    trauma = Mathf::Max(trauma - reduceTraumaFactor * DeltaTime(), 0.0f);
    // Stored last, because the test above compares against the previous frame.
    grounded = contact;
}
