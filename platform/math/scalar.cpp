// Mathf: the scalar helpers that need more than one line: damping, rounding, powers of two, sRGB.
#include "platform/math.h"

namespace {

// Float and int conversions that cannot overflow: out of range saturates, NaN gives 0.
int SaturateToInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Nearest whole number, ties to the even one. value - floor(value) is exact for every double, so the tie test
// sees the true fraction; this does not depend on the floating-point rounding mode.
double RoundDoubleHalfToEven(double value)
{
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1.0;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}   // namespace

namespace Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed)
{
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    const float output = clampedTarget + (change + temp) * exp;
    // Passed the target (or sitting on it while moving away): stop there instead of swinging back.
    if ((target - current > 0.0f) == (output > target)) {
        currentVelocity = 0.0f;
        return target;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                      float maxSpeed)
{
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, deltaTime,
                      maxSpeed);
}

int RoundHalfToEven(float value) { return SaturateToInt(RoundDoubleHalfToEven(value)); }

double RoundHalfToEven(double value, int decimals)
{
    decimals = Clamp(decimals, 0, 15);
    // Past 1e16 every double is whole already, and scaling could overflow.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    const double power = kPowersOfTen[decimals];
    return RoundDoubleHalfToEven(value * power) / power;
}

float Round(float f) { return static_cast<float>(RoundDoubleHalfToEven(f)); }
int RoundToInt(float f) { return RoundHalfToEven(f); }
int FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }
int CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }

int NextPowerOfTwo(int value)
{
    if (value <= 0) return 0;
    if (value > (1 << 30)) return 0;   // no power of two at or above it fits in an int
    unsigned bits = static_cast<unsigned>(value) - 1u;
    bits |= bits >> 1;
    bits |= bits >> 2;
    bits |= bits >> 4;
    bits |= bits >> 8;
    bits |= bits >> 16;
    return static_cast<int>(bits + 1u);
}

int ClosestPowerOfTwo(int value)
{
    if (value <= 0) return 0;
    if (value > (1 << 30)) return 1 << 30;
    const int above = NextPowerOfTwo(value);
    const int below = above >> 1;
    return value - below < above - value ? below : above;
}

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f) return value / 12.92f;
    return static_cast<float>(std::pow((value + 0.055) / 1.055, 2.4));
}

float LinearToGammaSpace(float value)
{
    if (value <= 0.0031308f) return value * 12.92f;
    return static_cast<float>(1.055 * std::pow(static_cast<double>(value), 1.0 / 2.4) - 0.055);
}

}   // namespace Mathf
