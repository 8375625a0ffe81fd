/*
 * Control values are stored when they arrive and reach the vehicle controller only when ApplyInput
 * runs, which filters them through the per-control switches. The read-outs go the other way and
 * take speed from the controller, and gear and engine revs from the vehicle audio.
 * StartRoutineBody has to find both components first; until then ApplyInput does nothing and the
 * read-outs return zero or false. The spawn hold, the pedals and the respawn share firstGas, while
 * PauseVehicle alone changes the drag.
 */
#include "vehicle/input/ZAV_CarInput_Quillons.h"

#include <cmath>
#include <limits>

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/challenges/ZAV_WayPointManager.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/animation/ZAV_Fade.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/input/PedalMapping.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
constexpr float kRespawnLift = 3.0f;   // metres
constexpr float kCheckpointFadeSeconds = 0.2f;
constexpr float kRespawnFlashSeconds = 0.5f;

// Values from the controls are clamped on entry; a value that is no number counts as released.
float ClampInput(float value, float min, float max)
{
    // NaN fails every comparison, so a clamp alone could let it through to the controller.
    return std::isnan(value) ? 0.0f : Mathf::Clamp(value, min, max);
}
}   // namespace

void ZAV_CarInput_Quillons::Start()
{
    StartRoutine(StartRoutineBody());
}

// Without a catalogue record topSpeed keeps its default. The wait also ends when there is no
// controller, and the hold is then skipped because PauseVehicle finds no body. A pedal pressed
// while the car is still falling clears firstGas, so no hold begins on landing.
Routine ZAV_CarInput_Quillons::StartRoutineBody()
{
    vehicleAudio = GetComponentInChildren<IVehicleAudio>();
    const CarStatus* car = GetComponent<CarStatus>();
    const ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    const CarInfo* record = car && catalogue ? catalogue->GetCarInfoByCarID(car->carID) : nullptr;
    if (record) topSpeed = record->topSpeed_MS;
    vehicleController = GetComponent<Tarmic::ZAV_VehicleControllerCustom>();
    co_await WaitUntil{[this] { return !vehicleController || vehicleController->numWheelsGrounded > 0; }};
    // A freshly spawned car stands still from its first ground contact until the first pedal press.
    if (firstGas) PauseVehicle(true);
}

// While isActive is false nothing is written, not even zeros, so the controller's inputs stay as
// they were.
void ZAV_CarInput_Quillons::ApplyInput()
{
    Tarmic::ZAV_VehicleControllerCustom* controller = vehicleController.get();
    if (!isActive || !controller) return;
    const PedalMapping::DriveDemand drive = PedalMapping::FromPedals(forwardInput, reverseInput, controller->speed());
    float throttle = drive.throttle;
    // Positive throttle drives forward and negative throttle backwards, so each switch cuts off
    // one side of the range. With forwardIsActive false, 0.8 becomes 0 while -0.8 passes; with
    // both switches off only 0 is left.
    if (!forwardIsActive) throttle = Mathf::Clamp(throttle, -1.0f, 0.0f);
    if (!reverseIsActive) throttle = Mathf::Clamp(throttle, 0.0f, 1.0f);
    controller->steerInput = steerIsActive ? steerInput : 0.0f;
    controller->throttleInput = throttle;
    controller->brakeInput = brakeIsActive ? drive.brake : 0.0f;
    controller->handbrakeInput = handBrakeIsActive ? handBrakeInput : 0.0f;
}

void ZAV_CarInput_Quillons::Brake_Update(float value)
{
    // The test must be for a value above 0, because a released pedal also reports here, with 0,
    // and must not end the spawn hold.
    if (value > 0.0f && firstGas) ReleaseFirstGas();
    reverseInput = ClampInput(value, 0.0f, 1.0f);
}

void ZAV_CarInput_Quillons::Gas_Update(float value)
{
    if (value > 0.0f && firstGas) ReleaseFirstGas();
    forwardInput = ClampInput(value, 0.0f, 1.0f);
}

// Neither the handbrake nor the steering ends the spawn hold; only gas, brake or a respawn request
// does.
void ZAV_CarInput_Quillons::HandBrake_Update(float value)
{
    handBrakeInput = ClampInput(value, 0.0f, 1.0f);
}

void ZAV_CarInput_Quillons::Steer_Update(float value)
{
    steerInput = ClampInput(value, -1.0f, 1.0f);
}

void ZAV_CarInput_Quillons::ReleaseFirstGas()
{
    // Cleared even when no hold is in force yet, which is what stops StartRoutineBody from
    // starting one later.
    firstGas = false;
    PauseVehicle(false);
}

Rigidbody* ZAV_CarInput_Quillons::Body() const
{
    const Tarmic::ZAV_VehicleControllerCustom* controller = vehicleController.get();
    return controller ? controller->gameObject().GetComponent<Rigidbody>() : nullptr;
}

void ZAV_CarInput_Quillons::PauseVehicle(bool state)
{
    Rigidbody* body = Body();
    // The flag changes only together with the drag, so a call that finds no body leaves the two in
    // agreement.
    if (!body || state == holdInForce) return;
    holdInForce = state;
    if (state) {
        lastDrag = body->drag();
        body->SetDrag(std::numeric_limits<float>::infinity());
    } else {
        body->SetDrag(lastDrag);
    }
}

float ZAV_CarInput_Quillons::Get_CurrentSpeed()
{
    // Twice the physical speed, on purpose: every consumer is written against the doubled read-out.
    return vehicleController ? 2.0f * vehicleController->speed() : 0.0f;
}

// Both sides use the doubled read-out: with topSpeed 80, a physical 20 m/s reads 40 and gives 0.5,
// and 40 m/s already gives 1. Rolling backwards gives negative values.
float ZAV_CarInput_Quillons::Get_CurrentSpeed_Normalized()
{
    if (topSpeed <= 0.0f) return 0.0f;
    return Mathf::Clamp(Get_CurrentSpeed() / topSpeed, -1.0f, 1.0f);
}

int ZAV_CarInput_Quillons::Get_CurrentGear()
{
    return vehicleAudio ? vehicleAudio->simulatedGear() : 0;
}

// Refreshes the four rpm fields as a side effect; without audio they keep their last values. The
// result is relative to the gear-up point and is not clamped: 6600 rpm against a gear-up point of
// 6000 gives 1.1.
float ZAV_CarInput_Quillons::Get_NormalizedRPM()
{
    const IVehicleAudio* audio = vehicleAudio.get();
    if (!audio) return 0.0f;
    currentrpm = audio->simulatedEngineRpm();
    maxrpm = audio->engine.maxRpm;
    idlerpm = audio->engine.idleRpm;
    changeGearRPM = audio->engine.gearUpRpm;
    return changeGearRPM > 0.0f ? currentrpm / changeGearRPM : 0.0f;
}

// Reads the brake the controller was last given, not the pedal, so the mapping and brakeIsActive
// are already applied.
bool ZAV_CarInput_Quillons::IsBraking()
{
    return vehicleController && vehicleController->brakeInput > PedalMapping::kPedalThreshold;
}

bool ZAV_CarInput_Quillons::IsReversing()
{
    return Get_CurrentGear() < 0;
}

void ZAV_CarInput_Quillons::RespawnAtPoint(Vector3 pos, Quaternion rot)
{
    Rigidbody* body = Body();
    if (!body) return;
    // The zero-length fade turns the screen white at once and the second clears it, which makes a
    // flash. Both come after the body check, so a car without a body does not flash.
    ZAV_Fade::Start(Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
    ZAV_Fade::Start(Color(0.0f, 0.0f, 0.0f, 0.0f), kRespawnFlashSeconds);
    body->SetIsKinematic(true);
    // Gravity stays off until the vehicle controller's next physics step turns it on again.
    body->SetUseGravity(false);
    // The pose goes to the transform and to the body, so that rendering and physics agree on the
    // new place.
    body->transform().SetPositionAndRotation(pos, rot);
    body->SetPosition(pos);
    body->SetRotation(rot);
    body->SetIsKinematic(false);
    // Cleared once the body is dynamic again: a kinematic body ignores velocity writes.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
}

void ZAV_CarInput_Quillons::RespawnBehaviour()
{
    // The hold must go first, or the infinite drag would keep the lifted car hanging in the air.
    if (firstGas) ReleaseFirstGas();
    if (ZAV_WayPointManager::instance()) {
        StartRoutine(CheckpointRespawn());
        return;
    }
    OnCarRespawn.Raise();
    Transform& car = transform();
    Vector3 position = car.position();
    position.y += kRespawnLift;
    // A car at height 10 would rise to 13; with maxHeight 12 it stops at 12.
    if (clampRespawn && position.y > maxHeight) position.y = maxHeight;
    car.SetPosition(position);
    // Back on its wheels, on its heading.
    car.SetLocalRotation(Quaternion::Euler(0.0f, car.localEulerAngles().y, 0.0f));
    if (vehicleController) vehicleController->PauseWheelForces();
}

Routine ZAV_CarInput_Quillons::CheckpointRespawn()
{
    ZAV_Fade::Start(Color(1.0f, 1.0f, 1.0f, 1.0f), kCheckpointFadeSeconds);
    // Waits as long as the fade takes, so the jump to the checkpoint happens behind a white
    // screen. The manager is looked up again afterwards because it may have gone in the meantime.
    co_await WaitForSeconds{kCheckpointFadeSeconds};
    if (ZAV_WayPointManager* wayPoints = ZAV_WayPointManager::instance()) wayPoints->RestoreCarLastCheckPoint();
    ZAV_Fade::Start(Color(0.0f, 0.0f, 0.0f, 0.0f), kCheckpointFadeSeconds);
    if (ChallengeInGameManager* challenge = ChallengeInGameManager::instance()) challenge->SetRespawningPlayer(false);
}

void ZAV_CarInput_Quillons::RepairBehaviour()
{
    if (vehicleDamage) vehicleDamage->DoBounce();
}

// Looks the component up on first use and keeps it; while none is found, each call tries again and
// the callers do nothing.
CarStatus_ActionPhase* ZAV_CarInput_Quillons::FindCarStatus()
{
    if (!carStatus) carStatus = GetComponent<CarStatus_ActionPhase>();
    return carStatus.get();
}

void ZAV_CarInput_Quillons::ChangeCamera()
{
    if (CarStatus_ActionPhase* car = FindCarStatus()) car->CicleTroughCameras();
}

void ZAV_CarInput_Quillons::ToggleDrift()
{
    // Returning before the flip keeps usingDriftMode in step with the traction control, which is
    // its opposite.
    if (!vehicleController) return;
    usingDriftMode = !usingDriftMode;
    vehicleController->Set_TractionControl(!usingDriftMode);
}

void ZAV_CarInput_Quillons::ToggleFrontLights()
{
    if (CarStatus_ActionPhase* car = FindCarStatus()) car->ToggleFrontLights();
}

void ZAV_CarInput_Quillons::SetCarLightsMode(CarLightsMode lightMode)
{
    if (CarStatus_ActionPhase* car = FindCarStatus()) car->SetLightsOperationMode(lightMode);
}
