// platform/curves.h: values over time. AnimationCurve is a Hermite spline through keys (what tweens, audio
// roll-off and game tuning evaluate), Gradient maps 0..1 to a colour, and the easing set gives the standard
// shapes by number, as the tween engine stores them.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/color.h"

// A key of a curve: the slopes on either side are in value per unit of time. An infinite slope holds the
// previous key's value until the next key (a step).
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float newTime, float newValue, float newInTangent = 0.0f, float newOutTangent = 0.0f)
        : time(newTime), value(newValue), inTangent(newInTangent), outTangent(newOutTangent)
    {
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);   // any order; kept sorted by time
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // Cubic Hermite between the neighbouring keys; before the first key its value, after the last key that
    // one's (clamped, no extrapolation). 0 for an empty curve. Values may leave 0..1 (overshoot).
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keyframes; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keyframes.size()); }
    const Keyframe& operator[](int index) const { return keyframes[static_cast<std::size_t>(index)]; }
    // Index of the new key, or -1 when a key already sits at that time. This form gives it the slope of the
    // line through its neighbours (flat at the ends).
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index (re-sorting as needed) and returns its new index; -1 for a bad index or when
    // another key sits at the new time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);   // a bad index is ignored

    // A straight line between two points (a single key when both times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-curve with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    int IndexOfTime(float time) const;
    int Insert(const Keyframe& key);
    std::vector<Keyframe> keyframes;
};

struct GradientColorKey {
    Color color;
    float time = 0;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& newColor, float newTime) : color(newColor), time(newTime) {}
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float newAlpha, float newTime) : alpha(newAlpha), time(newTime) {}
};

enum class GradientMode : int {
    Blend = 0,   // linear between keys
    Fixed = 1,   // each key's value holds from the key before it up to the key itself
};

// Colour keys give the rgb, alpha keys the alpha, each over 0..1. A new gradient is opaque white.
class Gradient {
public:
    Gradient();

    Color Evaluate(float time) const;
    // Keys in any order; kept sorted. An empty list means white (colours) or opaque (alpha).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas; }

    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
};

// The standard easing shapes by number. Stored by number, so the values never change.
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

// The eased progress for t in 0..1 (clamped): 0 at t = 0 and 1 at t = 1, except the flashes (below). Unset
// eases as OutQuad, the engine's default. overshootOrAmplitude is how far Back overshoots and how strong the
// Elastic swing is (below 1 counts as 1); period is the Elastic period (0 picks 0.3, or 0.45 for InOut).
// The flashes blink between 0 and 1: overshootOrAmplitude, rounded (at least 1), is the number of blinks,
// ending on 1 when odd and on 0 when even; each blink is linear (Flash), eased in, out or in-out. period in
// -1..1 weights them: 0 keeps every blink full, towards 1 they fade out onto the end value, towards -1 they
// start faint and grow.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = 1.70158f, float period = 0.0f);
// A custom ease: the curve evaluated over its own length, t = 0 at time 0 and t = 1 at its last key.
float EaseValue(const AnimationCurve& curve, float t);
