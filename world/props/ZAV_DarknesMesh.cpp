/*
 * Fades a vertex alpha between full brightness, 1, and the darkness value of a volume. Outside the
 * spawn window InitDarkenMesh, like StopDarkenMesh, sets the wanted state and calls
 * LaunchTransition; a single routine then runs SmoothingStep each frame until routine_State
 * becomes Finish. Changing routine_State during a fade turns that fade around.
 */
#include "world/props/ZAV_DarknesMesh.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "world/props/IVertexPainter.h"

void ZAV_DarknesMesh::OnEnable()
{
    onEnableTime = engine().time().time();
}

// A routine stopped by the deactivation never clears its own handle; cleared here, a later volume can fade
// the object again.
void ZAV_DarknesMesh::OnDisable()
{
    ResetDarkenMesh();
    UpdateSateRoutine = RoutineHandle{};
}

void ZAV_DarknesMesh::InitDarkenMesh(float darkness)
{
    // An object that has just been enabled takes the darkness at once: entering 0.3 s after
    // OnEnable paints directly, entering after 2 s fades. Setting Finish also ends a routine that
    // is already running.
    if (engine().time().time() - onEnableTime <= kSpawnedInsideSeconds) {
        darknessValue = darkness;
        Paint();
        carLightState = CarLightState::Shadow;
        routine_State = CarLightState::Finish;
        return;
    }
    light_shadow_value = darkness;
    carLightState = CarLightState::Shadow;
    routine_State = CarLightState::Shadow;
    LaunchTransition();
}

void ZAV_DarknesMesh::StopDarkenMesh()
{
    carLightState = CarLightState::Neutral;
    routine_State = CarLightState::Neutral;
    LaunchTransition();
}

void ZAV_DarknesMesh::ResetDarkenMesh()
{
    if (carLightState == CarLightState::Neutral) return;
    darknessValue = 1.0f;
    Paint();
    smoothDampRef = 0.0f;
    carLightState = CarLightState::Neutral;
    routine_State = CarLightState::Finish;
}

void ZAV_DarknesMesh::LaunchTransition()
{
    // A held routine needs no restart, because SmoothingStep reads routine_State afresh each
    // frame.
    if (UpdateSateRoutine || routine_State == CarLightState::Finish) return;
    UpdateSateRoutine = StartRoutine(UpdateState());
}

Routine ZAV_DarknesMesh::UpdateState()
{
    for (;;) {
        if (routine_State == CarLightState::Finish) break;
        SmoothingStep();
        co_await NextFrame{};
    }
    // Reached one frame after Finish is set, so a new target set in between keeps this routine
    // going. Clearing the handle lets LaunchTransition start the next fade.
    UpdateSateRoutine = RoutineHandle{};
}

void ZAV_DarknesMesh::SmoothingStep()
{
    const float target = routine_State == CarLightState::Shadow ? light_shadow_value : 1.0f;
    const float frame = engine().time().deltaTime();
    // The smoothing time is 20 times the current frame time: about 0.33 s at 60 frames per second,
    // 0.67 s at 30.
    darknessValue = Mathf::SmoothDamp(darknessValue, target, smoothDampRef, 20.0f * frame, frame);
    if (std::abs(darknessValue - target) <= kSnapDistance) {
        darknessValue = target;
        routine_State = CarLightState::Finish;
        smoothDampRef = 0.0f;
    }
    Paint();
}

void ZAV_DarknesMesh::Paint()
{
    if (darkenKind != DarkenOjbects::IVertexPainter) return;
    if (!painter) {
        // The nearest painter on this object or its ancestors is cached; while none is found, each
        // paint searches again.
        for (Transform* at = &transform(); at && !painter; at = at->parent()) {
            painter = at->gameObject().GetComponent<IVertexPainter>();
        }
    }
    if (painter) painter->PaintAlphaValue(darknessValue);
}
