/*
 * Bends a value with a power curve whose exponent comes from the bias. BiasedLerp handles the sign
 * and mirrors biases above 0.5 onto the lower half, so BiasWithContext does the shaping.
 */
#include "vehicle/physics/CommonTools.h"

#include <cmath>

float CommonTools::BiasedLerp(float x, float bias, BiasLerpContext& context)
{
    const float magnitude = std::abs(x);
    // With x 0.5 and bias 0.8 this is 1 - Bias(0.5, 0.2), about 1 - 0.2 = 0.8.
    const float result = bias <= 0.5f ? BiasWithContext(magnitude, bias, context)
                                      : 1.0f - BiasWithContext(1.0f - magnitude, 1.0f - bias, context);
    return x < 0.0f ? -result : result;
}

float CommonTools::BiasWithContext(float x, float b, BiasLerpContext& context)
{
    if (x <= 0.0f) return 0.0f;
    if (x >= 1.0f) return 1.0f;
    if (b == context.lastBias) return std::pow(x, context.lastExponent);
    if (b <= 0.0f) return 0.0f;
    if (b >= 1.0f) return 1.0f;
    if (b == 0.5f) return x;
    const float exponent = std::log(b) * -1.4427f;
    context.lastBias = b;
    context.lastExponent = exponent;
    return std::pow(x, exponent);
}
