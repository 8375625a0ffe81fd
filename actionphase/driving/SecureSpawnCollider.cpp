#include "actionphase/driving/SecureSpawnCollider.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/game_object.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
constexpr int kAllWheels = 4;
}

// The piece is laid for the car about to be spawned, also when the driver reuses it for a later spawn of the
// same scene: each activation forgets the last car and waits for the next one, so a piece never watches a car
// that is being replaced (it would stay under the new car for good).
void SecureSpawnCollider::OnEnable()
{
    actionPhaseLogic = ActionPhaseLogic::instance();
    mRigidbody.reset();
    condition_velocity = false;
    condition_grounded = false;
    ActionPhaseLogic::NewCarInput.Remove(this, &SecureSpawnCollider::OnNewCarInput);
    ActionPhaseLogic::NewCarInput.Add(this, &SecureSpawnCollider::OnNewCarInput);
}

void SecureSpawnCollider::OnDisable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &SecureSpawnCollider::OnNewCarInput);
}

void SecureSpawnCollider::OnNewCarInput(ZAV_CarInput* carInput)
{
    ActionPhaseLogic::NewCarInput.Remove(this, &SecureSpawnCollider::OnNewCarInput);
    if (carInput) mRigidbody = carInput->GetComponent<Rigidbody>();
}

// Both conditions only ever turn on: the car stood on all four wheels, and it moved upwards once.
void SecureSpawnCollider::FixedUpdate()
{
    Rigidbody* body = mRigidbody.get();
    if (!body) return;
    const auto* status = body->GetComponent<CarStatus_ActionPhase>();
    if (status && status->GetGroundedWheels() == kAllWheels) condition_grounded = true;
    if (body->velocity().y > 0.0f) condition_velocity = true;
    if (condition_grounded && condition_velocity) gameObject().SetActive(false);
}
