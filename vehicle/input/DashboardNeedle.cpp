/*
 * Each late frame maps the shown speed to an angle and moves the needle part of the way there.
 */
#include "vehicle/input/DashboardNeedle.h"

#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "vehicle/input/ZAV_CarDashboard_RichText.h"

float DashboardNeedle::AngleFor(float speed) const
{
    const float share = fullScale > 0.0f ? Mathf::Clamp01(speed / fullScale) : 0.0f;
    // With a full scale of 240, 0 gives 135 degrees, 120 gives 0 and 240 gives -135.
    return kSweepDegrees / 2.0f - share * kSweepDegrees;
}

void DashboardNeedle::LateUpdate()
{
    RectTransform* turned = needle.get();
    const ZAV_CarDashboard_RichText* readout = dashboard.get();
    if (!turned || !readout) return;
    const float target = AngleFor(static_cast<float>(readout->currentSpeed));
    // At rate 12 and 60 frames per second this covers a fifth of the gap; the clamp prevents
    // overshoot on long frames.
    angle += (target - angle) * Mathf::Clamp01(followRate * engine().time().deltaTime());
    turned->transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, angle));
}
