// The synthesis of one clip from its recipe: interleaved samples in -1..1 at the recipe's rate and channel
// count, their peak at the recipe's level. Kinds:
//   tone   enveloped notes, one after the other or as a chord, with a glide, harmonics and a little noise
//   burst  a filtered noise burst with an optional sweep, ringing partials, a low thump and grains
//   loop   a periodic sound: partials on a fundamental (and its half), filtered noise, a slow swell; it lasts
//          a whole number of periods and its end is blended into its start, so it loops without a click
//   music  a chord progression with a bass line and an arpeggio, in stereo
// The same recipe gives the same samples on every build.
#pragma once

#include <string>
#include <vector>

#include "Recipe.h"

struct SynthResult {
    std::vector<float> samples;
    std::string error;
};

SynthResult Synthesize(const ClipRecipe& clip);
