// The HUD arrow that points at the radar run's next target (the next trap, then the finish), turning towards it
// as the gameplay camera sees it.
#pragma once

#include "platform/component.h"

class RadarInGameManager;

class UIRadarArrow : public Component {
public:
    static constexpr float kTurnRate = 10.0f;

    void OnCurrentRadarChanged(Transform* target);

    Ref<RadarInGameManager> radarIngameManager;
    Ref<GameObject> zavCam;
    Ref<GameObject> currentRadar;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
