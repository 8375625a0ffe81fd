/*
 * Each fixed step gives the wheels opposite forces; a 0.1 compression difference yields 600 and
 * -600 by default.
 */
#include "world/traffic/TSAntiRollBar.h"

#include "world/traffic/TSSimpleCar_Wheel.h"

void TSAntiRollBar::FixedUpdate()
{
    if (!wheel1 || !wheel2) return;
    const float d = wheel1->compression() - wheel2->compression();
    wheel1->SetAntiRollBarForce(d * coefficient);
    wheel2->SetAntiRollBarForce(-d * coefficient);
}
