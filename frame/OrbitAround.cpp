/*
 * Rotates the object's current offset from the target each frame, so a target that moves changes
 * the orbit's radius.
 */
#include "frame/OrbitAround.h"

void OrbitAround::Update()
{
    if (!target) return;
    const Vector3 centre = target->transform().position();
    const Quaternion turn = Quaternion::AngleAxis(speed * engine().time().deltaTime(), Vector3::up());
    Transform& own = transform();
    own.SetPositionAndRotation(centre + turn * (own.position() - centre), turn * own.rotation());
}
