// Darkens or lightens the car's own materials through "_InGameShadow" (the lit colour's factor, 0.6..2): darker
// while something on the shadow layers stands between the car and the sun or moon, lighter at night inside a
// light zone, and back to neutral otherwise. The fade rate follows the car's speed, but never below that of
// 10 (a read-out unit), so a car standing in shadow still darkens at 1 per second.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "world/lighting/DayNightManagerHD.h"

class LightMapGlobalSwitcherHD;
class ZAV_CarInput;

class ZAV_CarShadow : public Component {
public:
    enum class CarLightState { Light = 0, Neutral = 1, Shadow = 2 };

    static constexpr float kMinimumShadowFactor = 0.6f;

    Ref<LightMapGlobalSwitcherHD> lightMapGlobalSwitcher;
    Ref<ZAV_CarInput> carInput;
    std::vector<Ref<Renderer>> otherRenderers;
    float shadowIntensity = 0.0f;   // -1..1: below 0 darker, above 0 lighter
    float currentSpeed = 0.0f;
    bool forceNight = false;
    bool dayOrNight = true;         // true at night
    int layers_a = 16;
    int layers_b = 18;
    int layers_c = 17;
    int layers_d = 26;
    float last_shadowIntensity = -1.0f;
    CarLightState carLightState = CarLightState::Neutral;
    DayNightManagerHD::DayNightState state = DayNightManagerHD::DayNightState::Day;
    int numInsideLight = 0;

    // Called by light zones as the car enters (inside) or leaves them.
    void LightTriggerEnter(bool inside, bool forceLight);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ApplyIntensity();
    void SearchShadow(float deltaTime);
    void ReturnTowardsNeutral(float deltaTime);
    void SetFactor(float factor);
};
