#include "world/props/ZAV_RotationVFX.h"

#include "platform/engine.h"
#include "platform/transform.h"

void ZAV_RotationVFX::Update()
{
    if (!mustSpin || RotationAxis.magnitude() < kMinimumAxisLength) return;
    const Quaternion step = Quaternion::Euler(RotationAxis.normalized() * rotationSpeed * engine().time().deltaTime());
    for (const Ref<Transform>& target : SpinTarget) {
        if (target) target->SetLocalRotation(target->localRotation() * step);
    }
}
