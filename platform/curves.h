// platform/curves.h: the standard easing set by number, and animation curves over 0..1.
// Temporary minimal form: the full curves kind (curve keys, Hermite evaluation, gradients) replaces this file.
#pragma once

enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine = 2, OutSine = 3, InOutSine = 4,
    InQuad = 5, OutQuad = 6, InOutQuad = 7,
    InCubic = 8, OutCubic = 9, InOutCubic = 10,
    InQuart = 11, OutQuart = 12, InOutQuart = 13,
    InQuint = 14, OutQuint = 15, InOutQuint = 16,
    InExpo = 17, OutExpo = 18, InOutExpo = 19,
    InCirc = 20, OutCirc = 21, InOutCirc = 22,
    InElastic = 23, OutElastic = 24, InOutElastic = 25,
    InBack = 26, OutBack = 27, InOutBack = 28,
    InBounce = 29, OutBounce = 30, InOutBounce = 31,
    Flash = 32, InFlash = 33, OutFlash = 34, InOutFlash = 35,
};

// The eased value of t in 0..1 (0 at 0, 1 at 1, beyond for elastic and back). overshootOrAmplitude is the back
// overshoot, the elastic amplitude, or the number of flashes; period shapes elastic eases.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = 1.70158f, float period = 0);

class AnimationCurve {
public:
    float Evaluate(float t) const;
};
