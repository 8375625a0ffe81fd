/*
 * Checks the sound generator from recipe text to finished samples: JSON is read into clip recipes,
 * and each recipe is turned into interleaved float samples. Small recipes written in the tests
 * cover repeatability, family naming, loop length and error messages. The game's own recipe file
 * is then run through the same path, so a bad loop seam, a repeated name or a wrong level in it
 * fails here. Both stages report trouble through an error string that is empty on success.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Recipe.h"
#include "Synth.h"
#include "platform/files.h"

namespace {
// Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value; callers
// that need a clip use at(), which throws if the list is empty.
std::vector<ClipRecipe> Recipes(std::string_view json)
{
    RecipeRead read = ReadRecipes(json);
    EXPECT_EQ(read.error, "");
    return read.clips;
}

// The file is read on the first call and kept until the process ends, so tests can share the
// returned reference.
const std::vector<ClipRecipe>& GameRecipes()
{
    static const std::vector<ClipRecipe> clips = Recipes(*Files::ReadAllText(TORVANE_RECIPE_FILE).value);
    return clips;
}

// The largest step between neighbouring frames of one channel, and the step from the last frame to the first.
struct Steps { float largestInside; float seam; };
Steps LoopSteps(const std::vector<float>& samples, int channels, int channel)
{
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    // Samples are interleaved by channel: in stereo, frame 3 of channel 1 is sample 3 * 2 + 1 = 7.
    // At least one frame is needed, since the seam reads the first and the last.
    const auto at = [&](std::size_t i) { return samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]; };
    Steps steps{0.0f, std::fabs(at(0) - at(frames - 1))};
    for (std::size_t i = 1; i < frames; ++i) steps.largestInside = std::max(steps.largestInside, std::fabs(at(i) - at(i - 1)));
    return steps;
}
}  // namespace

TEST(SoundGenerator, TheSameRecipeGivesTheSameSamplesAndAFamilysClipsDiffer)
{
    const std::vector<ClipRecipe> clips = Recipes(
        R"({"clips": [{"name": "knock", "count": 2, "kind": "burst", "params": {"seconds": 0.2, "grains": 4, "detune": 0.1}}]})");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].name, "knock_1");
    EXPECT_EQ(clips[1].name, "knock_2");
    const SynthResult once = Synthesize(clips[0]);
    ASSERT_EQ(once.error, "");
    EXPECT_EQ(Synthesize(clips[0]).samples, once.samples);
    EXPECT_NE(Synthesize(clips[1]).samples, once.samples);
}

TEST(SoundGenerator, LoopsEndOnWholePeriodsAndTheirSeamIsNoStep)
{
    // 441 Hz does not divide 48 kHz: a period is 108.8 frames, so only a loop kept on whole periods ends where
    // it starts.
    const std::vector<ClipRecipe> clips =
        Recipes(R"({"clips": [{"name": "hum", "kind": "loop", "loop": true, "seconds": 0.5, "params": {"hz": 441}}]})");
    const SynthResult hum = Synthesize(clips.at(0));
    ASSERT_EQ(hum.error, "");
    const Steps pure = LoopSteps(hum.samples, 1, 0);
    EXPECT_LE(pure.seam, pure.largestInside * 1.01f);
    // 0.5 s of 441 Hz is 220.5 periods, rounded to 221. That is 24054.4 frames, and cutting to
    // 24054 leaves 220.996 periods, within the tolerance.
    EXPECT_NEAR(static_cast<double>(hum.samples.size()) / 48000.0 * 441.0, std::round(0.5 * 441.0), 0.01);

    for (const ClipRecipe& clip : GameRecipes()) {
        if (!clip.loop) continue;
        SCOPED_TRACE(clip.name);
        const SynthResult made = Synthesize(clip);
        ASSERT_EQ(made.error, "");
        // Each channel is measured by itself, because neighbouring samples in a stereo clip belong
        // to different channels.
        for (int channel = 0; channel < clip.channels; ++channel) {
            const Steps steps = LoopSteps(made.samples, clip.channels, channel);
            EXPECT_LE(steps.seam, steps.largestInside);
        }
    }
}

TEST(SoundGenerator, TheGamesRecipeMakesEveryClipOnceAtItsLevel)
{
    std::set<std::string> names;
    for (const ClipRecipe& clip : GameRecipes()) {
        SCOPED_TRACE(clip.name);
        EXPECT_TRUE(names.insert(clip.name).second) << "made twice";
        const SynthResult made = Synthesize(clip);
        ASSERT_EQ(made.error, "");
        float peak = 0.0f;
        for (const float s : made.samples) peak = std::max(peak, std::fabs(s));
        // The level is relative to a full scale of 1.0, so a peak of 0.5 is about -6.02 dB; the
        // loudest sample of any channel sets it.
        EXPECT_NEAR(20.0 * std::log10(peak), clip.peakDecibels, 0.01);
    }
}

TEST(SoundGenerator, ARecipeThatCannotBeMadeSaysWhy)
{
    struct Case { const char* json; const char* says; };
    // These recipes read without error and fail when synthesized; the two checks after the loop
    // fail in the reader. Matching a fragment leaves the rest of the message free to change.
    const Case cases[] = {
        {R"({"clips": [{"name": "x", "kind": "organ"}]})", "unknown kind"},
        {R"({"clips": [{"name": "x", "kind": "tone", "rate": 1000}]})", "rate"},
        {R"({"clips": [{"name": "x", "kind": "music", "channels": 1}]})", "stereo"},
    };
    for (const Case& c : cases) {
        const SynthResult made = Synthesize(Recipes(c.json).at(0));
        EXPECT_NE(made.error.find(c.says), std::string::npos) << made.error;
    }
    EXPECT_NE(ReadRecipes(R"({"clips": [{"kind": "tone"}]})").error.find("no name"), std::string::npos);
    EXPECT_NE(ReadRecipes("[1,").error.find("not JSON"), std::string::npos);
}
