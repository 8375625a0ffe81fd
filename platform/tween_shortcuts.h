// platform/tween_shortcuts.h: tweens of transforms, made by the tween engine of the transform's engine.
// Each tween targets the transform's game object, so with safe mode it dies with it. Rotations take Euler
// angles in degrees and turn the shortest way; shakes and punches work on local values and end where they began.
#pragma once

#include "platform/math.h"
#include "platform/tween_handle.h"

class Transform;

Tween DOMove(Transform& transform, Vector3 endValue, float duration, bool snapping = false);
Tween DOLocalMove(Transform& transform, Vector3 endValue, float duration, bool snapping = false);
Tween DORotate(Transform& transform, Vector3 endEulerAngles, float duration);
Tween DOLocalRotate(Transform& transform, Vector3 endEulerAngles, float duration);
Tween DOScale(Transform& transform, Vector3 endValue, float duration);
Tween DOScale(Transform& transform, float endValue, float duration);

Tween DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);

Tween DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                      bool snapping = false);
Tween DOPunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
