/*
 * Turns each target a little every frame, about the target's own local axes. The axis is
 * normalized, so its length does not change the speed: axis (0, 2, 0) at speed 90 over a 0.02 s
 * frame gives an angle of 1.8 about y.
 */
#include "world/props/ZAV_RotationVFX.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"

void ZAV_RotationVFX::Update()
{
    if (!mustSpin || RotationAxis.magnitude() < kMinimumAxisLength) return;
    const Quaternion step = Quaternion::Euler(RotationAxis.normalized() * rotationSpeed * engine().time().deltaTime());
    for (const Ref<GameObject>& target : SpinTarget) {
        GameObject* object = target.get();
        if (!object) continue;
        Transform& spun = object->transform();
        spun.SetLocalRotation(spun.localRotation() * step);
    }
}
