/*
 * Each frame multiplies a small z turn onto the current rotation: -100 degrees per second over
 * 0.02 s adds -2 degrees.
 */
#include "ui/widgets/UILoadingSpinner.h"

#include "platform/engine.h"

void UILoadingSpinner::Update()
{
    rotation.z = speed * engine().time().deltaTime();
    if (!rectTransform) return;
    Transform& spin = rectTransform->transform();
    spin.SetLocalRotation(spin.localRotation() * Quaternion::Euler(rotation));
}
