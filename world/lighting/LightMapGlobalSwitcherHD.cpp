#include "world/lighting/LightMapGlobalSwitcherHD.h"

#include "platform/transform.h"

Vector3 LightMapGlobalSwitcherHD::GetLightDirection() const
{
    if (const Light* light = environmentLight.get()) return -light->transform().forward();
    return kFixedSunDirection.normalized();
}
