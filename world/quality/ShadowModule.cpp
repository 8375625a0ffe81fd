/*
 * Copies the four shadow settings into the engine's quality settings, where
 * ShadowQualityController can later replace the distance.
 */
#include "world/quality/ShadowModule.h"

#include "platform/rendering.h"

void ShadowModule::Apply()
{
    RenderWorld* world = World();
    if (!world) return;
    QualitySettings& quality = world->quality();
    quality.shadows = shadows;
    quality.shadowmaskMode = shadowmaskMode;
    quality.shadowResolution = shadowResolution;
    quality.shadowDistance = shadowDistance;
}
