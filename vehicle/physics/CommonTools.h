// Small shared helpers of the vehicle code: the biased interpolation used by the drive-force curve and by the
// tire-mark intensity.
#pragma once

class CommonTools {
public:
    // Caches the exponent of the last bias, so a curve evaluated with one bias every step pays for the
    // logarithm once.
    struct BiasLerpContext {
        float lastBias = -1.0f;
        float lastExponent = 0.0f;
    };

    // |x| pushed towards 0 (bias below 0.5) or 1 (above), keeping x's sign; an input of 0.5 maps to about the
    // bias, and bias 0.5 returns x.
    static float BiasedLerp(float x, float bias, BiasLerpContext& context);
    // x in 0..1 raised to ln(b) * -1.4427. The constant is the rounded -1/ln 2 the curves were tuned with, not
    // the exact one.
    static float BiasWithContext(float x, float b, BiasLerpContext& context);
};
