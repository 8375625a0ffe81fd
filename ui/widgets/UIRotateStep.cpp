/*
 * Time builds up angle, and on reaching nextAngleStep the element snaps to that step; a step of
 * 360 or more restarts the count from zero.
 */
#include "ui/widgets/UIRotateStep.h"

#include "platform/engine.h"

void UIRotateStep::Update()
{
    angle += speed * engine().time().unscaledDeltaTime();
    if (angle < nextAngleStep) return;
    transform().SetLocalEulerAngles(rotateDir * nextAngleStep);
    if (nextAngleStep < 360.0f) {
        nextAngleStep += angleStep;
        return;
    }
    angle = 0.0f;
    nextAngleStep = angleStep;
}
