// What the day/night switcher's blend does to a scene beyond its suns, fog and sky: the ambient light of the
// surfaces without baked light, emission that grows towards night (lit windows, lamp heads) and objects shown by
// night only (the lamps' real-time lights). It follows the main switcher of the scene, whatever moves it: the
// running cycle, a fixed look or photo mode's slider.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

class GameObject;
class Material;

class NightLook : public Component {
public:
    // How far towards night the look is for a day-to-night blend: 0 up to the afternoon, 1 at night.
    static float NightWeight(float lerpDayNight);

    struct Glow {
        std::shared_ptr<Material> material;
        Color day;     // its colour by day
        Color night;   // and at night
        const char* property = "_EmissionColor";   // "_Color" for an unlit material
    };

    bool drivesAmbient = false;
    std::array<Color, 4> ambient{};   // day, afternoon, night, sunrise
    std::vector<Glow> glows;
    std::vector<Ref<GameObject>> nightOnly;   // active while the night weight is above one half

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply(float lerpDayNight, bool sunrise);

    float lastBlend = -1.0f;
    bool lastSunrise = false;
};
