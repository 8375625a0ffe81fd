/*
 * Switches the height clamp on the player's car input when the car enters the volume and off when
 * it leaves, after PlayerCar has sorted out other colliders.
 */
#include "actionphase/driving/AbortRespawn.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "platform/physics_collider.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"

namespace {
constexpr int kPlayerLayer = 13;
}

void AbortRespawn::OnTriggerEnter(Collider& other)
{
    if (ZAV_CarInput_Quillons* quillons = PlayerCar(other)) quillons->SetClampRespawn(true, transform().position().y);
}

void AbortRespawn::OnTriggerExit(Collider& other)
{
    if (ZAV_CarInput_Quillons* quillons = PlayerCar(other)) quillons->SetClampRespawn(false, 0.0f);
}

ZAV_CarInput_Quillons* AbortRespawn::PlayerCar(Collider& other)
{
    if (other.gameObject().layer() != kPlayerLayer) return nullptr;
    car = other.GetComponentInParent<ZAV_CarInput_Quillons>();
    // The car may be found on a parent, but PlayerTrigger must sit on the touching object itself,
    // so the car's other colliders do not count.
    if (!car || !other.GetComponent<PlayerTrigger>()) return nullptr;
    return car.get();
}
