/*
 * Reports the length of the relative velocity when a contact begins; without an audio manager it
 * does nothing.
 */
#include "world/traffic/TrafficCarCollisionDetection.h"

#include "platform/physics_types.h"
#include "world/traffic/TrafficCarAudioManager.h"

void TrafficCarCollisionDetection::OnCollisionEnter(const Collision& collision)
{
    if (audioManager) audioManager->ReproduceCollisionSound(collision.relativeVelocity.magnitude());
}
