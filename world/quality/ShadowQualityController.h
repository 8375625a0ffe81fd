// Shortens the real-time shadow distance to an in-game value while driving on the HD profiles; photo mode asks for
// the profile's own distance while it is open. On Low and Medium the profile's shadow module alone decides.
#pragma once

#include "platform/component.h"
#include "platform/run_wide_state.h"

class ShadowQualityController : public Component {
public:
    static void SetShadowQuality(bool ingame);
    static void UpdateDefaultShadowDistance();
    void OnProfileChanged();

    float amount = 40.0f;   // metres: the in-game shadow distance
    static inline float ingameShadowDistance = 0.0f;
    static inline float defaultShadowDistance = 0.0f;

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ShadowQualityController);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
