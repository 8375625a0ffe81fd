/*
 * Keeps lights and lens flares listed in the engine's RenderWorld while they are enabled, doing
 * nothing if there is no such world, and holds shadow strength within 0 to 1.
 */
#include "platform/light.h"

#include "platform/rendering.h"

void Light::SetShadowStrength(float value)
{
    shadowAmount = Mathf::Clamp01(value);
}

void Light::OnEnable()
{
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Add(*this);
}

void Light::OnDisable()
{
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Remove(*this);
}

void LensFlare::OnEnable()
{
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Add(*this);
}

void LensFlare::OnDisable()
{
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Remove(*this);
}
