// The speed the tuning components compare against: the doubled read-out in km/h (2 x forward m/s x 3.6), as
// the dashboards show it; signed, negative when rolling backwards.
#pragma once

#include "vehicle/physics/VehicleController.h"

namespace Tarmic::TuningReadout {
inline float Kmh(const VehicleController& vc)
{
    return 2.0f * vc.m_speed * 3.6f;
}
}   // namespace Tarmic::TuningReadout
