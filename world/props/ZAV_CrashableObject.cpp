#include "world/props/ZAV_CrashableObject.h"

#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"

void ZAV_CrashableObject::SetKinematic(bool kinematic)
{
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    if (!body || body->isKinematic() == kinematic) return;
    body->SetIsKinematic(kinematic);
    KinematicStateChanged.Raise(kinematic);
}
