// Temporary definitions behind platform/curves.h until the curves kind lands; remove this file with it.
#include <algorithm>
#include <cmath>

#include "platform/curves.h"
#include "platform/math.h"

namespace {
constexpr float kHalfPi = Mathf::kPI * 0.5f;
constexpr float kTwoPi = Mathf::kPI * 2.0f;

// Four parabolas of equal steepness that meet at 1. The scale is 2.75 squared, so the first arc
// reaches 1 at t = 1/2.75; each later arc is shifted to its own centre and lifted to join there.
// At t = 1 the last one gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1.
float OutBounce(float t)
{
    constexpr float kScale = 7.5625f;
    if (t < 1.0f / 2.75f) return kScale * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return kScale * t * t + 0.984375f;
}

// Elastic eases: an amplitude below 1 is raised to 1; a zero period takes the classic 0.3 of the duration.
struct ElasticShape {
    float amplitude;
    float period;
    // A shift in units of t, chosen so that amplitude * sin(phase * 2 pi / period) is 1.
    float phase;
};

ElasticShape Elastic(float amplitude, float period, float defaultPeriod)
{
    ElasticShape shape{amplitude, period == 0.0f ? defaultPeriod : period, 0.0f};
    // asin below takes arguments up to 1 only, so smaller amplitudes go this way; a quarter period
    // has a sine of 1.
    if (shape.amplitude < 1.0f) {
        shape.amplitude = 1.0f;
        shape.phase = shape.period / 4.0f;
    } else {
        shape.phase = shape.period / kTwoPi * std::asin(1.0f / shape.amplitude);
    }
    return shape;
}

float InElastic(float t, float amplitude, float period)
{
    // The ends are pinned because the formula misses them slightly: at t = 0 the factor 2^-10 can
    // still leave about 0.001 of swing.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const ElasticShape e = Elastic(amplitude, period, 0.3f);
    t -= 1.0f;
    return -(e.amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - e.phase) * kTwoPi / e.period));
}

float OutElastic(float t, float amplitude, float period)
{
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const ElasticShape e = Elastic(amplitude, period, 0.3f);
    // Just after t = 0 the wave is close to -1 and cancels the added 1, so the curve leaves from 0
    // and then settles around 1.
    return e.amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - e.phase) * kTwoPi / e.period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period)
{
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // The default period is lengthened to 0.45 as one wave spans both halves; with t stretched to
    // -1..1 they meet at 0.5 in the middle.
    const ElasticShape e = Elastic(amplitude, period, 0.3f * 1.5f);
    t = t * 2.0f - 1.0f;
    const float wave = std::sin((t - e.phase) * kTwoPi / e.period);
    if (t < 0.0f) return -0.5f * e.amplitude * std::pow(2.0f, 10.0f * t) * wave;
    return 0.5f * e.amplitude * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

// Runs below 0 while t < s / (s + 1): with s = 1.70158 it dips to about -0.1 near t = 0.42, then
// climbs to 1.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
// InBack turned about the middle, 1 - InBack(1 - t), so it overshoots the end instead.
float OutBack(float t, float s)
{
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}
float InOutBack(float t, float s)
{
    // Each half is drawn at half height, which would shrink the overshoot; the larger s brings it
    // back to about 0.1 for s = 1.70158.
    s *= 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// Flashes: the value runs 0 -> 1 -> 0 ... as many times as asked (so it ends at 1 for an odd count, at 0 for an
// even one). The in form crowds the flashes towards the end, the out form towards the start.
float FlashWave(float t, float count)
{
    // The count is rounded, loses its sign and is raised to at least 1, so 1.70158 gives two
    // steps.
    const int steps = std::max(1, static_cast<int>(std::lround(std::fabs(count))));
    const float u = t * static_cast<float>(steps);
    // The cap keeps t = 1 in the last step: with three steps u = 3, index = 2 and the result is 1.
    // At t = 0.5, u = 1.5, index = 1 and the result is 0.5.
    const int index = std::min(steps - 1, static_cast<int>(std::floor(u)));
    const float within = u - static_cast<float>(index);
    return index % 2 == 0 ? within : 1.0f - within;
}

float IntegerPower(float t, int power)
{
    float result = t;
    for (int i = 1; i < power; ++i) result *= t;
    return result;
}

// kind 0: in, 1: out, 2: in-out.
float Power(float t, int power, int kind)
{
    switch (kind) {
    case 0: return IntegerPower(t, power);
    // The in form turned about the middle. In-out joins a half-size copy of each form: power 2
    // gives 0.125 at t = 0.25 and 0.875 at t = 0.75.
    case 1: return 1.0f - IntegerPower(1.0f - t, power);
    default:
        if (t < 0.5f) return 0.5f * IntegerPower(2.0f * t, power);
        return 1.0f - 0.5f * IntegerPower(2.0f * (1.0f - t), power);
    }
}
}  // namespace

// Maps the elapsed fraction t to a progress, which may leave 0..1 for the back and elastic kinds.
// overshootOrAmplitude is the amplitude for elastic eases, the overshoot for back eases and the
// number of steps for flashes; period matters to the elastic ones only.
float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period)
{
    switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(Mathf::kPI * t) - 1.0f);
    case Ease::InQuad: return Power(t, 2, 0);
    case Ease::OutQuad: return Power(t, 2, 1);
    case Ease::InOutQuad: return Power(t, 2, 2);
    case Ease::InCubic: return Power(t, 3, 0);
    case Ease::OutCubic: return Power(t, 3, 1);
    case Ease::InOutCubic: return Power(t, 3, 2);
    case Ease::InQuart: return Power(t, 4, 0);
    case Ease::OutQuart: return Power(t, 4, 1);
    case Ease::InOutQuart: return Power(t, 4, 2);
    case Ease::InQuint: return Power(t, 5, 0);
    case Ease::OutQuint: return Power(t, 5, 1);
    case Ease::InOutQuint: return Power(t, 5, 2);
    // 2^-10 is not 0, so the start is pinned; at t = 1 the power is 2^0 = 1 by itself.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    // The max keeps a t slightly outside the range from giving sqrt a negative argument, and so
    // NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
        if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)));
        return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) + 1.0f);
    case Ease::InElastic: return InElastic(t, overshootOrAmplitude, period);
    case Ease::OutElastic: return OutElastic(t, overshootOrAmplitude, period);
    case Ease::InOutElastic: return InOutElastic(t, overshootOrAmplitude, period);
    case Ease::InBack: return InBack(t, overshootOrAmplitude);
    case Ease::OutBack: return OutBack(t, overshootOrAmplitude);
    case Ease::InOutBack: return InOutBack(t, overshootOrAmplitude);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::Flash: return FlashWave(t, overshootOrAmplitude);
    case Ease::InFlash: return FlashWave(t * t, overshootOrAmplitude);
    case Ease::OutFlash: return FlashWave(1.0f - (1.0f - t) * (1.0f - t), overshootOrAmplitude);
    case Ease::InOutFlash: return FlashWave(t * t * (3.0f - 2.0f * t), overshootOrAmplitude);
    }
    // Reached only by a value that matches no case above, which then runs linearly.
    return t;
}

float AnimationCurve::Evaluate(float t) const { return Mathf::Clamp01(t); }
