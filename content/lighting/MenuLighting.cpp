/*
 * Registers two light templates, each with a day and a night directional light under a settings
 * component, and separately creates the menu's switcher. The two templates share angles and
 * colours and differ in strength alone: 1.0 by day and 0.3 by night for the scene, 0.3 and 0.1 for
 * the cars.
 */
#include "content/lighting/MenuLighting.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/transform.h"
#include "world/lighting/LightMapGlobalSwitcher.h"
#include "world/lighting/RealTimeLightSettings.h"

namespace {

struct MenuLightLook {
    Vector3 angles;   // Euler degrees
    Color color;
    float intensity;
};

// The day lights follow the garage's key light from the front left; the night ones come from high and cool.
void RegisterPair(Engine& engine, const char* name, const MenuLightLook& day, const MenuLightLook& night)
{
    // The looks are captured by copy, since the callers pass temporaries that are gone by the time
    // the template is instantiated.
    engine.RegisterTemplate(name, [day, night](GameObject& root) {
        auto& settings = root.AddComponent<RealTimeLightSettings>();
        // The flag picks the look, the child's name and the settings field together, so a light
        // cannot land in the wrong slot.
        for (const bool isDay : {true, false}) {
            const MenuLightLook& look = isDay ? day : night;
            GameObject& child = root.engine().CreateGameObject(isDay ? "DayLight" : "NightLight", root.transform());
            child.transform().SetRotation(Quaternion::Euler(look.angles));
            Light& light = child.AddComponent<Light>();
            light.SetType(LightType::Directional);
            light.SetColor(look.color);
            light.SetIntensity(look.intensity);
            (isDay ? settings.dayLight : settings.nightLight) = light;
        }
    });
}

}  // namespace

void MenuLighting::RegisterReferenceLights(Engine& engine)
{
    RegisterPair(engine, LightMapGlobalSwitcher::kSceneLightsResource,
                 {{40.0f, 35.0f, 0.0f}, {1.0f, 0.97f, 0.92f, 1.0f}, 1.0f},
                 {{65.0f, -120.0f, 0.0f}, {0.45f, 0.55f, 0.85f, 1.0f}, 0.3f});
    RegisterPair(engine, LightMapGlobalSwitcher::kCarLightsResource,
                 {{40.0f, 35.0f, 0.0f}, {1.0f, 0.97f, 0.92f, 1.0f}, 0.3f},
                 {{65.0f, -120.0f, 0.0f}, {0.45f, 0.55f, 0.85f, 1.0f}, 0.1f});
}

void MenuLighting::Build(Engine& engine)
{
    engine.CreateGameObject("LightMapGlobalSwitcher").AddComponent<LightMapGlobalSwitcher>().ForceDay();
}
