/*
 * Reads the bound engine's clock for the effects and narrows its running time to float.
 */
#include "vehicle/camera/CamEffect.h"

#include "platform/engine.h"

float CamEffect::DeltaTime() const
{
    return owner ? owner->time().deltaTime() : 0.0f;
}

float CamEffect::GameTime() const
{
    return owner ? static_cast<float>(owner->time().time()) : 0.0f;
}
