/*
 * Aims the part through the base class, then sets its z scale from two distances along the new
 * forward axis: pivot to target over pivot to tip.
 */
#include "vehicle/physics/FloatingElasticAxis.h"

#include "platform/transform.h"

void FloatingElasticAxis::UpdateAction()
{
    FloatingAxis::UpdateAction();
    if (!target || !tip) return;
    Transform& self = transform();
    const Vector3 forward = self.forward();
    const float reach = Vector3::Dot(forward, tip->transform().position() - self.position());
    // A tip level with the pivot gives nothing to divide by, so the old scale stays.
    if (reach == 0.0f) return;
    const float wanted = Vector3::Dot(forward, target->transform().position() - self.position());
    Vector3 scale = self.localScale();
    scale.z = wanted / reach;
    self.SetLocalScale(scale);
}
