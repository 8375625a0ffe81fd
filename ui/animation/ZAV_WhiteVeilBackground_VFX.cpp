/*
 * Beginning and stopping both put the value back at StartPoint; between them each frame adds the
 * rate times the scaled frame time in the chosen direction.
 */
#include "ui/animation/ZAV_WhiteVeilBackground_VFX.h"

#include "platform/engine.h"

void ZAV_WhiteVeilBackground_VFX::BeginAnimation()
{
    AnimationTarget = EndPoint;
    AnimationState = StartPoint;
    // From 1 down to 0 the direction is -1, so a rate of 2 lowers the value by 2 per second.
    direction = StartPoint < EndPoint ? 1.0f : -1.0f;
    beginAnimation = true;
}

void ZAV_WhiteVeilBackground_VFX::StopAnimation()
{
    direction = 1.0f;
    beginAnimation = false;
    AnimationTarget = EndPoint;
    AnimationState = StartPoint;
}

void ZAV_WhiteVeilBackground_VFX::Update()
{
    if (beginAnimation) AnimationState += engine().time().deltaTime() * AnimationRate * direction;
}
