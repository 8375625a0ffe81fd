// The standard easing equations over t in 0..1.
#include "platform/curves.h"

namespace {

// Turns an ease kind and a progress value into an eased value, working in double and narrowing to
// float at the end. EaseValue first brings t into 0..1, then Evaluate picks the formula and passes
// it the extra parameters its family needs. The helpers lean on that order: the circular eases
// take square roots that need t within 0..1. The overload for curves bypasses all this and samples
// the curve directly. No state is kept between calls.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Four parabolas of equal steepness, split at 1/2.75, 2/2.75 and 2.5/2.75. The later three are
// shifted so that they start and end at 1 and dip to 0.75, 0.9375 and 0.984375.
double OutBounce(double t)
{
    // kScale is kStep squared, which makes the first arc reach exactly 1 at t = 1/2.75; change one
    // and the arcs no longer join.
    constexpr double kScale = 7.5625, kStep = 2.75;
    if (t < 1.0 / kStep) return kScale * t * t;
    if (t < 2.0 / kStep) { t -= 1.5 / kStep; return kScale * t * t + 0.75; }
    if (t < 2.5 / kStep) { t -= 2.25 / kStep; return kScale * t * t + 0.9375; }
    t -= 2.625 / kStep;
    return kScale * t * t + 0.984375;
}

// Elastic swing with amplitude a (at least 1) and period p; the phase shift makes it pass 0 and 1 at the ends.
double ElasticPhase(double amplitude, double period) { return period / kTwoPi * std::asin(1.0 / amplitude); }

double InElastic(double t, double amplitude, double period)
{
    // At t = 0 the formula would still leave a remnant of up to amplitude / 1024, so the start is
    // pinned.
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const double shift = ElasticPhase(amplitude, period);
    t -= 1.0;
    return -(amplitude * std::pow(2.0, 10.0 * t) * std::sin((t - shift) * kTwoPi / period));
}

double OutElastic(double t, double amplitude, double period)
{
    if (t <= 0.0) return 0.0;
    // The decay has only reached 2^-10 here, so without this line the ease would stop slightly off
    // 1.
    if (t >= 1.0) return 1.0;
    const double shift = ElasticPhase(amplitude, period);
    return amplitude * std::pow(2.0, -10.0 * t) * std::sin((t - shift) * kTwoPi / period) + 1.0;
}

double InOutElastic(double t, double amplitude, double period)
{
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const double shift = ElasticPhase(amplitude, period);
    // Maps t to -1..1 with the midpoint at 0, where the swing is -1 and both branches give 0.5.
    t = t * 2.0 - 1.0;
    const double swing = amplitude * std::sin((t - shift) * kTwoPi / period);
    if (t < 0.0) return -0.5 * std::pow(2.0, 10.0 * t) * swing;
    return 0.5 * std::pow(2.0, -10.0 * t) * swing + 1.0;
}

// Dips below 0 while t < s / (s + 1): with s = 1, t = 0.25 gives 0.0625 * (0.5 - 1) = -0.03125.
// With s = 0 it is a plain cubic.
double InBack(double t, double s) { return t * t * ((s + 1.0) * t - s); }
double OutBack(double t, double s) { t -= 1.0; return t * t * ((s + 1.0) * t + s) + 1.0; }
double InOutBack(double t, double s)
{
    // Both halves are drawn at half height, which would shrink the overshoot too; the larger s
    // roughly makes up for it.
    s *= 1.525;
    t *= 2.0;
    if (t < 1.0) return 0.5 * (t * t * ((s + 1.0) * t - s));
    t -= 2.0;
    return 0.5 * (t * t * ((s + 1.0) * t + s) + 2.0);
}

double InPower(double t, int power) { return std::pow(t, power); }
double OutPower(double t, int power) { return 1.0 - std::pow(1.0 - t, power); }
double InOutPower(double t, int power)
{
    // The factor makes the halves meet at 0.5: for power 3, 4 * 0.125 = 0.5 on the left and 1 -
    // 1/2 on the right.
    return t < 0.5 ? std::pow(2.0, power - 1) * std::pow(t, power) : 1.0 - std::pow(-2.0 * t + 2.0, power) / 2.0;
}

// The blinks: a triangle wave with count peaks between 0 and 1, each half shaped by the ease kind, weighted
// by period (see the header).
double FlashValue(Ease ease, double t, float overshoot, float period)
{
    const int count = std::max(1, Mathf::RoundToInt(overshoot));
    const double position = t * count;
    // At t = 1 position equals count, one past the last step; the min keeps the last step with
    // local = 1.
    const int step = std::min(count - 1, static_cast<int>(position));
    const double local = position - step;
    double shaped = local;
    if (ease == Ease::InFlash) shaped = local * local;
    else if (ease == Ease::OutFlash) shaped = 1.0 - (1.0 - local) * (1.0 - local);
    else if (ease == Ease::InOutFlash) shaped = InOutPower(local, 2);
    // Even steps rise and odd steps fall, so with count 2, t = 0.75 lies halfway down the second
    // step.
    const double wave = step % 2 == 0 ? shaped : 1.0 - shaped;
    // The value the wave itself has at t = 1, which a positive weight fades towards.
    const double endValue = count % 2 == 1 ? 1.0 : 0.0;
    const double weight = Mathf::Clamp(period, -1.0f, 1.0f);
    if (weight >= 0.0) return endValue + (wave - endValue) * (1.0 - weight * t);
    // A negative weight damps the start instead: at -1 the factor is simply t, reaching full
    // strength at the end.
    return wave * (1.0 + weight * (1.0 - t));
}

double Evaluate(Ease ease, double t, float overshoot, float period)
{
    // asin(1 / amplitude) needs an argument of at most 1. The back and flash eases get the raw
    // overshoot instead.
    const double amplitude = std::max(1.0, static_cast<double>(overshoot));
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine: return std::sin(t * kPi / 2.0);
    case Ease::InOutSine: return -0.5 * (std::cos(kPi * t) - 1.0);
    case Ease::InQuad: return InPower(t, 2);
    case Ease::Unset:
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case Ease::OutExpo: return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
        // The formula gives 2^-11 rather than 0 at the start, so both ends are returned exactly.
        if (t <= 0.0 || t >= 1.0) return t;
        return t < 0.5 ? 0.5 * std::pow(2.0, 20.0 * t - 10.0) : 1.0 - 0.5 * std::pow(2.0, -20.0 * t + 10.0);
    case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
        return t < 0.5 ? 0.5 * (1.0 - std::sqrt(1.0 - 4.0 * t * t))
                       : 0.5 * (std::sqrt(1.0 - (2.0 * t - 2.0) * (2.0 * t - 2.0)) + 1.0);
    // A period of 0 stands for the default, since the elastic formulas divide by it.
    case Ease::InElastic: return InElastic(t, amplitude, period == 0.0f ? 0.3 : period);
    case Ease::OutElastic: return OutElastic(t, amplitude, period == 0.0f ? 0.3 : period);
    case Ease::InOutElastic: return InOutElastic(t, amplitude, period == 0.0f ? 0.45 : period);
    case Ease::InBack: return InBack(t, overshoot);
    case Ease::OutBack: return OutBack(t, overshoot);
    case Ease::InOutBack: return InOutBack(t, overshoot);
    case Ease::InBounce: return 1.0 - OutBounce(1.0 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5 ? 0.5 * (1.0 - OutBounce(1.0 - 2.0 * t)) : 0.5 * OutBounce(2.0 * t - 1.0) + 0.5;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash: return FlashValue(ease, t, overshoot, period);
    }
    return OutPower(t, 2);   // a number outside the set eases like Unset
}

}   // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period)
{
    // NaN must go before the formulas: FlashValue converts the position to int, which is undefined
    // for NaN.
    const double clamped = std::isnan(t) ? 0.0 : Mathf::Clamp01(t);
    return static_cast<float>(Evaluate(ease, clamped, overshootOrAmplitude, period));
}

float EaseValue(const AnimationCurve& curve, float t)
{
    if (curve.length() == 0) return Mathf::Clamp01(t);
    // Progress is stretched to the time of the last key: with that key at 2, t = 0.5 samples the
    // curve at 1. Unlike the empty case, t is not clamped here.
    return curve.Evaluate(t * curve[curve.length() - 1].time);
}
