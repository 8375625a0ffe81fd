// The driving scene's day/night light switcher, one per driving scene (none elsewhere). For now it stands on
// one environment light, the scene's sun: the direction it reports is the one the renderer lights the scene
// from, so car shading and the drawn light agree. Blending lightmaps, skyboxes and the moon comes later.
#pragma once

#include "frame/Singleton.h"
#include "platform/light.h"
#include "platform/math.h"
#include "platform/object.h"

class LightMapGlobalSwitcherHD : public ZUNO::SceneSingleton<LightMapGlobalSwitcherHD> {
public:
    // Towards the sun, used when no environment light is set: high in the sky, a little to the side.
    static constexpr Vector3 kFixedSunDirection{0.3f, 0.85f, 0.43f};

    // The world direction towards the current sun or moon: the negated forward of the environment light.
    Vector3 GetLightDirection() const;

    Ref<Light> environmentLight;
};
