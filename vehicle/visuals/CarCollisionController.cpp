/*
 * Start finds the scene's CarParticles and has it bind to the current car; after that the
 * collision callbacks pass each contact on unchanged. While the reference is empty, contacts are
 * dropped, and the callbacks do not search again.
 */
#include "vehicle/visuals/CarCollisionController.h"

#include "platform/engine.h"
#include "vehicle/visuals/CarParticles.h"

void CarCollisionController::Start()
{
    carParticles = engine().FindObjectOfType<CarParticles>();
    if (CarParticles* particles = carParticles.get()) particles->Init();
}

void CarCollisionController::OnCollisionEnter(const Collision& collision)
{
    if (CarParticles* particles = carParticles.get()) particles->CollisionEnter(collision);
}

void CarCollisionController::OnCollisionStay(const Collision& collision)
{
    if (CarParticles* particles = carParticles.get()) particles->CollisionStay(collision);
}

void CarCollisionController::OnCollisionExit(const Collision& collision)
{
    if (CarParticles* particles = carParticles.get()) particles->CollisionExit(collision);
}
