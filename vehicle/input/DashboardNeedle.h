// The needle of the HUD's speedometer gauge: turns with the speed the digit dashboard shows, from the bottom left
// of the scale at 0 over the top to the bottom right at the full scale, easing towards each new reading.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class RectTransform;
class ZAV_CarDashboard_RichText;

class DashboardNeedle : public Component {
public:
    static constexpr float kSweepDegrees = 270.0f;
    Ref<ZAV_CarDashboard_RichText> dashboard;
    Ref<RectTransform> needle;
    float fullScale = 240.0f;   // the speed, in the shown unit, at the end of the scale
    float followRate = 12.0f;   // per second: how quickly the needle closes on the reading

    // The needle's turn, in degrees counter-clockwise from straight up, for a shown speed.
    float AngleFor(float speed) const;

protected:
    void LateUpdate() override;

private:
    float angle = kSweepDegrees / 2.0f;
};
