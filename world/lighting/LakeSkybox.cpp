/*
 * Passes the switcher's current cube pair to the water material whenever SkyboxChnaged is raised
 * while the component is enabled.
 */
#include "world/lighting/LakeSkybox.h"

#include "platform/material.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

void LakeSkybox::OnEnable()
{
    LightMapGlobalSwitcherHD::SkyboxChnaged.Add(this, &LakeSkybox::SkyboxChanged);
}

void LakeSkybox::OnDisable()
{
    LightMapGlobalSwitcherHD::SkyboxChnaged.Remove(this, &LakeSkybox::SkyboxChanged);
}

void LakeSkybox::SkyboxChanged()
{
    const LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance();
    Renderer* renderer = lakeRender.get();
    if (!switcher || !renderer) return;
    const auto material = renderer->sharedMaterial();
    if (!material) return;
    // This is the shared material, so other renderers that use it show the same pair.
    material->SetTexture("_CubeA", switcher->skyboxA);
    material->SetTexture("_CubeB", switcher->skyboxB);
}
