/*
 * Copies the profile's mip limit and anisotropic mode into the render world's quality settings.
 */
#include "world/quality/TextureModule.h"

#include "platform/rendering.h"

void TextureModule::Apply()
{
    RenderWorld* world = World();
    if (!world) return;
    world->quality().masterTextureLimit = static_cast<int>(textureQuality);
    world->quality().anisotropicFiltering = anisotropicSetup;
}
