/*
 * Adds one step to the base start: parts listed to stay are detached once it has run.
 */
#include "world/props/ZAV_CrashableObject_AirportSideLight.h"

void ZAV_CrashableObject_AirportSideLight::Start()
{
    ZAV_CrashableObject::Start();
    InitStaticParts();
}
