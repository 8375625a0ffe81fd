#include "world/traffic/ZAVInputGetTrafficAILow.h"

#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"

void ZAVInputGetTrafficAILow::SetKinematic(bool kinematic)
{
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    if (!body || body->isKinematic() == kinematic) return;
    body->SetIsKinematic(kinematic);
    KinematicStateChanged.Raise(kinematic);
}
