/*
 * Aims the part at its target; if either reference is missing, the rotation stays as it was.
 */
#include "vehicle/physics/FloatingAxis.h"

#include "platform/transform.h"

void FloatingAxis::UpdateAction()
{
    if (!target || !upRef) return;
    transform().LookAt(target->transform().position(), upRef->transform().up());
}
