// Cross-fades the four sun flares (day, afternoon, night, sunrise) along the day/night cycle, and switches them
// all off while the graphics profile does not allow the sun flare.
#pragma once

#include <array>

#include "platform/component.h"
#include "platform/light.h"
#include "platform/object.h"

class FlareTransition : public Component {
public:
    struct FlareCfg {
        Ref<LensFlare> lensFlare;
        float defaultBrightness = 0.0f;
        float defaultFadeSpeed = 0.0f;
    };

    void OnPerformanceProfileChanged();
    void OnShouldLoadFlaresChanged(bool shouldLoad);
    // One frame's blend at cycle position n (0 day, 0.25 afternoon, 0.5 night, 0.75 sunrise, 1 day again).
    void UpdateFlares(float n, float timeScale);

    FlareCfg dayFlare, afternoonFlare, nightFlare, sunriseFlare;
    std::array<FlareCfg, 4> flares;
    int currentFlareIndex = -1;
    int toFlareIndex = -1;

    static inline bool _shouldLoadFlares = false;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
