// Darkens a vehicle or prop smoothly while it is inside a darkness volume (under a bridge, in a tunnel) and
// brightens it again when it leaves, through the vertex-colour alpha of its painter. HD profiles only.
#pragma once

#include <cstdint>

#include "platform/component.h"

class IVertexPainter;

enum class DarkenOjbects : std::int32_t { None = -1, IVertexPainter = 0 };
enum class CarLightState : std::int32_t { Finish = 0, Light = 1, Neutral = 2, Shadow = 3 };

class ZAV_DarknesMesh : public Component {
public:
    static constexpr float kSpawnedInsideSeconds = 0.5f;
    static constexpr float kSnapDistance = 0.001f;

    DarkenOjbects darkenKind = DarkenOjbects::IVertexPainter;
    float light_shadow_value = 1.0f;
    float darknessValue = 1.0f;
    RoutineHandle UpdateSateRoutine;
    CarLightState carLightState = CarLightState::Neutral;
    CarLightState routine_State = CarLightState::Neutral;
    IVertexPainter* painter = nullptr;
    double onEnableTime = 0.0;
    float smoothDampRef = 0.0f;

    void InitDarkenMesh(float darkness);
    void StopDarkenMesh();
    void ResetDarkenMesh();
    // Starts the transition unless one is held or there is nothing to head for.
    void LaunchTransition();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine UpdateState();
    void SmoothingStep();
    void Paint();
};
