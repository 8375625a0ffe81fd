/*
 * Places a car's marker each frame relative to the local player's car and picks which of two icons
 * shows. Follow measures the distance between the cars, sets the marker's world pose and passes
 * the result to ShowNear. Without a local car or a parent it leaves marker and icons as they were.
 */
#include "multiplayer/hud/MinimapIndicator.h"

#include "multiplayer/car/NetVehicleController.h"
#include "platform/line_renderer.h"
#include "platform/transform.h"
#include "vehicle/physics/VehicleController.h"

namespace {
// Prefers the vehicle controller's transform and falls back to the networked controller's own.
const Transform* MinimapIndicatorLocalCar()
{
    const NetVehicleController* owner = NetVehicleController::ownerNetVehicleController.get();
    if (!owner) return nullptr;
    if (const Tarmic::VehicleController* vehicle = owner->vehicleController.get()) return &vehicle->transform();
    return &owner->transform();
}

void MinimapIndicatorTint(GameObject* root, const Color& colour)
{
    if (!root) return;
    for (SpriteRenderer* sprite : root->GetComponentsInChildren<SpriteRenderer>(true)) sprite->SetColor(colour);
}
}  // namespace

// Sets both fields together; changing maxDist alone would leave the range test on the old square.
void MinimapIndicator::SetMaxDist(float metres)
{
    maxDist = metres;
    maxDistSqr = metres * metres;
}

void MinimapIndicator::SetColor(const Color& colour)
{
    MinimapIndicatorTint(icon.get(), colour);
    MinimapIndicatorTint(farIcon.get(), colour);
}

void MinimapIndicator::Start()
{
    // Recomputes the square in case maxDist was set directly before the start.
    SetMaxDist(maxDist);
}

void MinimapIndicator::Update()
{
    Follow();
}

void MinimapIndicator::Follow()
{
    const Transform* local = MinimapIndicatorLocalCar();
    const Transform* car = transform().parent();
    if (!local || !car) return;
    const Vector3 l = local->position();
    const Vector3 d = car->position() - l;
    const float s = d.sqrMagnitude();
    // Height counts too. With the default 165.2 m the limit is 27291.04, so a car 100 m away
    // (10000) is near.
    const bool near = s <= maxDistSqr;
    if (near) {
        const Vector3 heading = Vector3::ProjectOnPlane(car->forward(), Vector3::up());
        transform().SetPositionAndRotation(car->position(), Quaternion::LookRotation(heading, Vector3::up()));
    } else {
        const float length = std::sqrt(s);
        // An offset of (300, 0, 400) has length 500 and direction (0.6, 0, 0.8), which pins the
        // marker at (99.12, 0, 132.16) from the local car. The threshold avoids dividing by zero.
        const Vector3 direction = length > 0.00001f ? d / length : Vector3::zero();
        transform().SetPositionAndRotation(l + direction * maxDist, Quaternion::identity());
    }
    ShowNear(near);
}

void MinimapIndicator::ShowNear(bool near)
{
    if (GameObject* shown = icon.get(); shown && shown->activeSelf() != near) shown->SetActive(near);
    // The far icon is wrong exactly when its state equals near; SetActive is called only on a
    // change.
    if (GameObject* far = farIcon.get(); far && far->activeSelf() == near) far->SetActive(!near);
}
