/*
 * Renders one clip recipe to samples. Synthesize checks rate and channels, seeds a single random
 * generator, and lets the clip's kind choose the renderer; the result is then faded at its end
 * unless it loops, and scaled to the wanted peak. Tone and Burst render mono that is copied to the
 * channels, while Loop and Music write interleaved frames themselves. All random draws come from
 * that one generator in sequence, so adding, removing or reordering a draw changes everything
 * drawn after it.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace {
constexpr double kEndFadeSeconds = 0.01;
constexpr double kLoopBlendSeconds = 0.05;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Frequency ratio of an interval: 12 gives 2, -12 gives 0.5, 7 gives about 1.498.
double Semitones(double semitones)
{
    return std::pow(2.0, semitones / 12.0);
}

std::size_t Frames(double seconds, int rate)
{
    // At least one frame, even for zero or negative seconds, so buffers are never empty and
    // lengths can be divided by.
    return static_cast<std::size_t>(std::max(1.0, std::round(seconds * rate)));
}

// Sum of harmonics of one phase: amplitudes[k] for the (k + 1)-th harmonic.
double Partials(std::string_view wave, const std::vector<double>& amplitudes, double phase)
{
    // Without a list of harmonics the plain waveform sounds at full level.
    if (amplitudes.empty()) return Wave(wave, phase);
    double sum = 0.0;
    for (std::size_t k = 0; k < amplitudes.size(); ++k) sum += amplitudes[k] * Wave(wave, phase * static_cast<double>(k + 1));
    return sum;
}

// ---- tone ----

std::vector<double> Tone(const ClipRecipe& clip, SynthRandom& random)
{
    const std::vector<double> notes = clip.Numbers("notes");
    const double transpose = Semitones(clip.Number("transpose", 0.0));
    const bool chord = clip.Number("chord", 0.0) != 0.0;
    const double noteSeconds = clip.Number("noteSeconds", 0.12);
    // The lower bounds here and on the decay keep the envelope's divisions away from zero.
    const double attack = std::max(0.001, clip.Number("attack", 0.005));
    const double decay = std::max(0.005, clip.Number("decay", 0.15));
    const double glide = clip.Number("glide", 1.0);
    const double noise = clip.Number("noise", 0.0);
    const double vibratoHz = clip.Number("vibratoHz", 0.0);
    const double vibratoDepth = clip.Number("vibratoDepth", 0.0);
    const std::string wave = clip.Text("wave", "sine");
    const std::vector<double> harmonics = clip.Numbers("harmonics");
    const double noteCount = static_cast<double>(notes.size());
    // The default length leaves three decays after the last note's slot, by which time the
    // envelope is down to about 5 %. Three notes of 0.12 s with a decay of 0.15 s give 0.36 + 0.45
    // = 0.81 s. Only "seconds" inside the parameters is read here, not the clip's own field.
    const double seconds = clip.Number("seconds", (chord ? noteSeconds : noteSeconds * noteCount) + 3.0 * decay);
    std::vector<double> out(Frames(seconds, clip.rate), 0.0);
    const double rate = clip.rate;
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double start = chord ? 0.0 : noteSeconds * static_cast<double>(n);
        const double from = notes[n] * transpose;
        double phase = 0.0;
        // Each note runs on to the end of the buffer and not just through its slot, so its tail
        // rings under the notes that follow.
        for (std::size_t i = static_cast<std::size_t>(start * rate); i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate - start;
            // The pitch moves from 1 to the glide factor over one note length and then holds: a
            // glide of 2 ends an octave up, and halfway it stands at about 1.41.
            const double bend = std::pow(glide, std::min(1.0, t / noteSeconds));
            const double vibrato = 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
            // The phase is summed frame by frame because the frequency changes; computing it as
            // frequency times time would bend the pitch wrongly.
            phase += from * bend * vibrato / rate;
            const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay);
            out[i] += envelope * Partials(wave, harmonics, phase);
        }
    }
    // One noise transient at the start of the clip, not one per note, fading about three times as
    // fast as the notes. It is the only random part, so a tone without noise does not depend on
    // its seed.
    if (noise > 0.0) {
        Biquad filter;
        filter.Set(Biquad::Type::HighPass, clip.Number("noiseCutoff", 2000.0), 0.7, rate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            out[i] += noise * std::exp(-t / (decay * 0.3)) * filter.Step(random.Signed());
        }
    }
    return out;
}

// ---- burst ----

void AddGrains(const ClipRecipe& clip, SynthRandom& random, std::vector<double>& out)
{
    const int grains = static_cast<int>(clip.Number("grains", 0.0));
    if (grains <= 0) return;
    const double rate = clip.rate;
    // A span in frames: the share of the clip in which grains may start.
    const double spread = clip.Number("grainSpread", 0.5) * static_cast<double>(out.size());
    const double grainDecay = clip.Number("grainDecay", 0.01);
    const double level = clip.Number("grainLevel", 0.5);
    Biquad filter;
    filter.Set(Biquad::TypeNamed(clip.Text("grainFilter", "bandpass")), clip.Number("grainCutoff", 3000.0),
               clip.Number("grainQ", 1.0), rate);
    for (int g = 0; g < grains; ++g) {
        // The product of two uniform numbers averages 0.25 instead of 0.5. With a spread of 24000
        // frames the mean start is frame 6000.
        const auto start = static_cast<std::size_t>(random.Uniform() * random.Uniform() * spread);   // denser early
        const double gain = level * (0.4 + 0.6 * random.Uniform());
        // After six decays a grain is down to about 0.25 %, so cutting it there is not heard as a
        // click.
        const std::size_t length = Frames(grainDecay * 6.0, clip.rate);
        for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // All grains share one filter, whose memory carries on from one grain to the next.
            out[start + i] += gain * std::exp(-t / grainDecay) * filter.Step(random.Signed());
        }
    }
}

std::vector<double> Burst(const ClipRecipe& clip, SynthRandom& random)
{
    const double rate = clip.rate;
    const double seconds = clip.Number("seconds", clip.seconds);
    std::vector<double> out(Frames(seconds, clip.rate), 0.0);
    const double attack = std::max(0.0005, clip.Number("attack", 0.002));
    const double decay = std::max(0.002, clip.Number("decay", 0.08));
    const double noise = clip.Number("noise", 1.0);
    const double cutoff = clip.Number("cutoff", 2000.0);
    const double cutoffEnd = clip.Number("cutoffEnd", cutoff);
    const double q = clip.Number("q", 0.7);
    const Biquad::Type type = Biquad::TypeNamed(clip.Text("filter", "lowpass"));
    // One random factor for the filter, the partials and the thump, so the whole impact shifts
    // together; a detune of 0.05 gives 0.95 to 1.05. The number is drawn even when detune is 0, so
    // setting it does not shift the later draws.
    const double detune = 1.0 + clip.Number("detune", 0.0) * random.Signed();
    Biquad filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The sweep is geometric: from 2000 to 500 Hz it passes 1000 Hz at half time. Retuning
        // every 32 frames saves the trigonometry on the others, and frame 0 is included, so the
        // filter is set before its first sample.
        if (i % 32 == 0) filter.Set(type, cutoff * std::pow(cutoffEnd / cutoff, t / seconds) * detune, q, rate);
        out[i] = noise * std::min(1.0, t / attack) * std::exp(-t / decay) * filter.Step(random.Signed());
    }
    const std::vector<double> partials = clip.Numbers("partials");
    const double partialLevel = clip.Number("partialLevel", 0.3);
    const double partialDecay = clip.Number("partialDecay", 0.2);
    for (const double hertz : partials) {
        // Each partial strays up to another 1 % and starts at a random phase, so the partials do
        // not all line up at the first frame.
        const double f = hertz * detune * (1.0 + 0.01 * random.Signed());
        const double phase0 = random.Uniform();
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            out[i] += partialLevel * std::min(1.0, t / attack) * std::exp(-t / partialDecay) * std::sin(kTwoPi * (phase0 + f * t));
        }
    }
    const double thumpLevel = clip.Number("thumpLevel", 0.0);
    if (thumpLevel > 0.0) {
        const double from = clip.Number("thumpHz", 90.0) * detune;
        const double to = clip.Number("thumpEndHz", from * 0.5);
        const double thumpDecay = clip.Number("thumpDecay", 0.08);
        double phase = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // The pitch falls in a straight line over three thump decays and then stays. By
            // default that is 90 to 45 Hz within 0.24 s, before detuning.
            phase += (from + (to - from) * std::min(1.0, t / (thumpDecay * 3.0))) / rate;
            out[i] += thumpLevel * std::min(1.0, t / attack) * std::exp(-t / thumpDecay) * std::sin(kTwoPi * phase);
        }
    }
    // Grains draw last, so changing their settings leaves the noise and partials of the same seed
    // as they were.
    AddGrains(clip, random, out);
    return out;
}

// ---- loop ----

struct LoopShape {
    double periods = 0.0;    // whole periods of the lowest component over the loop (0: no tone)
    double ratio = 1.0;      // the fundamental over the lowest component
    std::size_t frames = 0;
};

LoopShape Shape(const ClipRecipe& clip)
{
    const double hertz = clip.Number("hz", 0.0);
    const bool half = clip.Number("subharmonic", 0.0) > 0.0;
    const double lowest = half ? hertz / 2.0 : hertz;
    // Written as a negation so that a NaN also ends up here, as a loop without a tone.
    if (!(lowest > 0.0)) return {0.0, 1.0, Frames(clip.seconds, clip.rate)};
    // Rounds to whole periods and fits the length to them. 100 Hz for 1.004 s gives 100 periods
    // and 48000 frames at 48 kHz; with a subharmonic the lowest is 50 Hz, so 50 periods and a
    // ratio of 2 for the same length.
    const double periods = std::max(1.0, std::round(clip.seconds * lowest));
    // A period is rarely a whole number of frames: the phase below runs on the loop's frame count, so the
    // tone ends exactly where it starts and is within a frame's rounding of the frequency asked.
    return {periods, half ? 2.0 : 1.0, Frames(periods / lowest, clip.rate)};
}

std::vector<double> LoopChannel(const ClipRecipe& clip, const LoopShape& shape, SynthRandom& random, std::size_t blend)
{
    const double length = static_cast<double>(shape.frames);
    const std::vector<double> harmonics = clip.Numbers("harmonics");
    const double subharmonic = clip.Number("subharmonic", 0.0);
    const std::string wave = clip.Text("wave", "sine");
    // The swell also has to close on itself, so its cycles are rounded to a whole number: 0.3 Hz
    // over 2 s is 0.6 and becomes 1. A slower 0.2 Hz rounds to 0, which leaves a constant level.
    const double swellCycles = std::round(clip.Number("amHz", 0.0) * length / clip.rate);
    const double swellDepth = clip.Number("amDepth", 0.0);
    const double noise = clip.Number("noise", 0.0);
    Biquad filter;
    filter.Set(Biquad::TypeNamed(clip.Text("noiseFilter", "lowpass")), clip.Number("noiseCutoff", 1000.0),
               clip.Number("noiseQ", 0.7), clip.rate);
    // The extra frames past the loop's end are the material BlendSeam fades into the start.
    std::vector<double> out(shape.frames + blend, 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double at = static_cast<double>(i) / length;   // loops of the clip
        double value = noise * filter.Step(random.Signed());
        if (shape.periods > 0.0) {
            // One loop adds a whole number of periods, so frame i and the frame one loop later
            // have the same tone. Only the noise differs between them.
            const double low = shape.periods * at;
            value += Partials(wave, harmonics, low * shape.ratio) + subharmonic * Wave(wave, low);
        }
        // The level moves between 1 and 1 minus the depth, so the swell only ever lowers it for
        // depths from 0 to 1.
        out[i] = value * (1.0 - swellDepth * 0.5 * (1.0 + std::sin(kTwoPi * swellCycles * at)));
    }
    return out;
}

// The frames past the end fade into the start, so the last frame leads into the first as into the next one.
std::vector<double> BlendSeam(std::vector<double> raw, std::size_t frames, std::size_t blend)
{
    for (std::size_t i = 0; i < blend; ++i) {
        // The two weights add up to 1, so the tone, equal in both places, passes unchanged and
        // only the noise is cross-faded. At i = 0 the sample is wholly the one that followed the
        // last frame.
        const double w = static_cast<double>(i) / static_cast<double>(blend);
        raw[i] = raw[i] * w + raw[frames + i] * (1.0 - w);
    }
    raw.resize(frames);
    return raw;
}

// Stereo loops are two seamless channels mixed by the width (1: independent, 0: the same on both sides).
std::vector<double> Loop(const ClipRecipe& clip, SynthRandom& random)
{
    const LoopShape shape = Shape(clip);
    // The blend is 2400 frames at 48 kHz, but at most a quarter of a short loop: 4000 frames blend
    // over 1000.
    const std::size_t blend = std::min(Frames(kLoopBlendSeconds, clip.rate), shape.frames / 4);
    const std::vector<double> first = BlendSeam(LoopChannel(clip, shape, random, blend), shape.frames, blend);
    if (clip.channels == 1) return first;
    // The generator carries on from the first channel, so this one gets different noise but the
    // same tone. The width therefore spreads the noise and leaves the tone in the middle.
    const std::vector<double> second = BlendSeam(LoopChannel(clip, shape, random, blend), shape.frames, blend);
    const double width = std::clamp(clip.Number("stereoWidth", 0.5), 0.0, 1.0);
    // Width 0.5 gives 0.75 and 0.25. The shares add up to 1, so what both channels have in common
    // keeps its level.
    const double own = (1.0 + width) / 2.0, shared = (1.0 - width) / 2.0;
    std::vector<double> out(shape.frames * 2);
    for (std::size_t i = 0; i < shape.frames; ++i) {
        out[2 * i] = own * first[i] + shared * second[i];
        out[2 * i + 1] = own * second[i] + shared * first[i];
    }
    return out;
}

// ---- music ----

std::vector<double> Music(const ClipRecipe& clip, SynthRandom& random)
{
    const double rate = clip.rate;
    const double root = clip.Number("root", 220.0);
    const std::vector<std::vector<double>> chords = clip.Rows("chords");
    const double chordSeconds = clip.Number("chordSeconds", 2.0);
    const double stepSeconds = chordSeconds / std::max(1.0, clip.Number("arpeggioSteps", 8.0));
    const std::string wave = clip.Text("wave", "triangle");
    const std::size_t frames = Frames(clip.seconds, clip.rate);
    std::vector<double> out(frames * 2, 0.0);
    // No chords means silence of the full length.
    if (chords.empty()) return out;
    const auto add = [&](double hertz, double start, double length, double level, double pan, double decay) {
        const auto first = static_cast<std::size_t>(start * rate);
        const std::size_t count = Frames(length, clip.rate);
        // Equal-power panning: the squares of both gains add up to 1. Pan -1 is left only, and 0
        // gives about 0.707 on each side.
        const double left = std::cos((pan + 1.0) * std::numbers::pi / 4.0), right = std::sin((pan + 1.0) * std::numbers::pi / 4.0);
        for (std::size_t i = 0; i < count && first + i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            // Rise over 20 ms, decay, and a closing ramp over the last 50 ms, so a note cut at its
            // length does not click.
            const double envelope = std::min(1.0, t / 0.02) * std::exp(-t / decay) * std::min(1.0, (length - t) / 0.05);
            const double value = level * envelope * Wave(wave, hertz * t);
            out[2 * (first + i)] += value * left;
            out[2 * (first + i) + 1] += value * right;
        }
    };
    // Rounded up, so the last chord may be cut by the clip's end: 7 s of 2 s chords start four,
    // and the fourth sounds for 1 s.
    const int chordCount = static_cast<int>(std::ceil(clip.seconds / chordSeconds));
    for (int k = 0; k < chordCount; ++k) {
        const std::vector<double>& chord = chords[static_cast<std::size_t>(k) % chords.size()];
        const double start = k * chordSeconds;
        for (std::size_t v = 0; v < chord.size(); ++v) {
            // Voices spread evenly from -0.6 to 0.6, three of them at -0.6, 0 and 0.6. A single
            // voice is centred, which also avoids dividing by zero.
            const double pan = chord.size() > 1 ? -0.6 + 1.2 * static_cast<double>(v) / static_cast<double>(chord.size() - 1) : 0.0;
            add(root * Semitones(chord[v]), start, chordSeconds, 0.18, pan, chordSeconds * 1.5);
        }
        add(root / 2.0 * Semitones(chord.front()), start, chordSeconds, 0.35, 0.0, chordSeconds);
        // The small margin stops an extra step when the summed step times land just short of the
        // chord's end.
        for (double t = 0.0; t + 1e-9 < chordSeconds; t += stepSeconds) {
            const double note = chord[random.Next() % chord.size()] + 12.0;
            // Each step sounds for one and a half steps and so overlaps the next one.
            add(root * Semitones(note), start + t, stepSeconds * 1.5, 0.12, random.Signed() * 0.5, stepSeconds * 0.6);
        }
    }
    return out;
}

void FadeEnd(std::vector<double>& samples, int channels, int rate)
{
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const std::size_t fade = std::min(frames, Frames(kEndFadeSeconds, rate));
    for (std::size_t i = 0; i < fade; ++i) {
        // Counts back from the end: the last frame gets weight 0, and both channels of a frame get
        // the same weight.
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        for (int c = 0; c < channels; ++c) samples[(frames - 1 - i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] *= w;
    }
}

std::vector<float> Normalised(const std::vector<double>& samples, double peakDecibels)
{
    double peak = 0.0;
    for (const double s : samples) peak = std::max(peak, std::fabs(s));
    // A peak of -3 dB is about 0.708 of full scale. A silent clip gets gain 0 instead of a
    // division by zero.
    const double gain = peak > 0.0 ? std::pow(10.0, peakDecibels / 20.0) / peak : 0.0;
    std::vector<float> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<float>(samples[i] * gain);
    return out;
}

std::vector<double> ToChannels(std::vector<double> mono, int channels)
{
    if (channels == 1) return mono;
    std::vector<double> out;
    out.reserve(mono.size() * static_cast<std::size_t>(channels));
    for (const double s : mono) out.insert(out.end(), static_cast<std::size_t>(channels), s);
    return out;
}
}  // namespace

SynthResult Synthesize(const ClipRecipe& clip)
{
    if (clip.rate < 8000 || clip.rate > 96000) return {{}, clip.name + ": the rate must be 8000 to 96000 Hz"};
    if (clip.channels < 1 || clip.channels > 2) return {{}, clip.name + ": mono or stereo only"};
    SynthRandom random(clip.seed);
    std::vector<double> samples;
    if (clip.kind == "tone") {
        samples = ToChannels(Tone(clip, random), clip.channels);
    } else if (clip.kind == "burst") {
        samples = ToChannels(Burst(clip, random), clip.channels);
    } else if (clip.kind == "loop") {
        samples = Loop(clip, random);
    } else if (clip.kind == "music") {
        // Music writes two samples per frame whatever the recipe says, so another channel count
        // would not match the data.
        if (clip.channels != 2) return {{}, clip.name + ": music is stereo"};
        samples = Music(clip, random);
    } else {
        return {{}, clip.name + ": unknown kind '" + clip.kind + "'"};
    }
    // A fade would put a dip into a loop's seam. It comes before the scaling, so the peak is
    // measured on the samples that are really delivered.
    if (!clip.loop) FadeEnd(samples, clip.channels, clip.rate);
    return {Normalised(samples, clip.peakDecibels), {}};
}
