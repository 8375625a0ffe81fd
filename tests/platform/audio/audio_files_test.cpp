/*
 * Checks that WAV bytes become sound samples and that a folder of WAV files becomes clips that can
 * be looked up by name. The reader tests build their input byte by byte: Put and Tag append
 * fields, and Wav joins them into a file whose format fields can be set to values a proper writer
 * would not produce. ReadWav must then give floats from -1 to 1, or no sound and an error that
 * names the cause. The clip tests write files with EncodeWav16 into a temporary folder, register
 * them in the engine's Resources table and load them back from there.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "EngineHarness.h"
#include "SignalProbe.h"
#include "platform/audio_files.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "platform/support/temp_folder.h"

namespace {
// Appends the low `width` bytes of the value, lowest first as RIFF wants them: 0x1234 in 2 bytes
// gives 34 12. `width` may be 4 at most, since a shift by 32 is undefined for this type.
void Put(Bytes& bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads exactly four characters and writes no terminator, so a shorter name needs its spaces, as
// in "fmt ".
void Tag(Bytes& bytes, const char* tag)
{
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAV file with a format chunk of the given fields and the given sample bytes; extensible wraps the format
// tag in WAVE_FORMAT_EXTENSIBLE.
Bytes Wav(int formatTag, int channels, int rate, int bits, const Bytes& data, bool extensible = false)
{
    // The format chunk is built first because its size goes into the file ahead of it.
    Bytes fmt;
    Put(fmt, extensible ? 0xFFFE : static_cast<std::uint32_t>(formatTag), 2);
    Put(fmt, static_cast<std::uint32_t>(channels), 2);
    Put(fmt, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 44100 Hz, 2 channels and 16 bits give 176400 and 4.
    Put(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(fmt, static_cast<std::uint32_t>(bits), 2);
    if (extensible) {
        // The extension's length without this field: 2 bytes of valid bits, 4 of channel mask and
        // 16 of subformat GUID.
        Put(fmt, 22, 2);
        Put(fmt, static_cast<std::uint32_t>(bits), 2);
        Put(fmt, 3, 4);
        // The real format tag sits in the first two bytes of the GUID. The resize fills the other
        // 14 with zeros, so this fixture suits a reader that goes by those two bytes.
        Put(fmt, static_cast<std::uint32_t>(formatTag), 2);
        fmt.resize(40, 0);
    }
    Bytes file;
    Tag(file, "RIFF");
    Put(file, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
    Tag(file, "WAVE");
    Tag(file, "LIST");   // a chunk the reader skips, odd-sized to check the padding
    Put(file, 3, 4);
    file.insert(file.end(), {'a', 'b', 'c', 0});
    Tag(file, "fmt ");
    Put(file, static_cast<std::uint32_t>(fmt.size()), 4);
    file.insert(file.end(), fmt.begin(), fmt.end());
    Tag(file, "data");
    Put(file, static_cast<std::uint32_t>(data.size()), 4);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

Bytes FloatBytes(std::initializer_list<float> values)
{
    Bytes bytes;
    for (float value : values) {
        std::uint32_t raw = 0;
        // Copies the bit pattern, where an assignment would convert the number: 0.25f is
        // 0x3E800000 and is stored as 00 00 80 3E.
        std::memcpy(&raw, &value, 4);
        Put(bytes, raw, 4);
    }
    return bytes;
}
}  // namespace

TEST(WavReader, ReadsEverySampleFormatToTheSameValues)
{
    struct Case { const char* what; Bytes file; int channels; int rate; std::vector<float> expected; };
    // 8-bit samples are unsigned around 128, so 0xC0 gives (192 - 128) / 128 = 0.5. The wider
    // integers are signed with the low byte first: 00 40 is 16384 / 32768 = 0.5, and 00 00 C0 is
    // -4194304 / 8388608 = -0.5. Floats beyond full scale are clamped, so 2.0 becomes 1.0.
    const Case cases[] = {
        {"8-bit mono", Wav(1, 1, 8000, 8, {0x00, 0x80, 0xC0}), 1, 8000, {-1.0f, 0.0f, 0.5f}},
        {"16-bit stereo", Wav(1, 2, 44100, 16, {0x00, 0x80, 0x00, 0x40, 0xFF, 0xFF, 0x00, 0x00}), 2, 44100,
         {-1.0f, 0.5f, -1.0f / 32768.0f, 0.0f}},
        {"24-bit mono", Wav(1, 1, 96000, 24, {0x00, 0x00, 0xC0, 0xFF, 0xFF, 0x3F}), 1, 96000,
         {-0.5f, 4194303.0f / 8388608.0f}},
        {"float stereo", Wav(3, 2, 48000, 32, FloatBytes({0.25f, -0.75f, 2.0f, -2.0f})), 2, 48000,
         {0.25f, -0.75f, 1.0f, -1.0f}},
        {"extensible 16-bit", Wav(1, 1, 22050, 16, {0x00, 0x20}, true), 1, 22050, {0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WavRead read = ReadWav(c.file);
        ASSERT_TRUE(read.sound) << read.error;
        EXPECT_EQ(read.sound->channels, c.channels);
        EXPECT_EQ(read.sound->frequency, c.rate);
        EXPECT_EQ(read.sound->frames, static_cast<std::int64_t>(c.expected.size()) / c.channels);
        // Exact equality works because the integer formats are divided by powers of two, which
        // loses nothing in a float.
        EXPECT_EQ(*read.sound->samples, c.expected);
    }
}

TEST(WavReader, RefusesTruncatedOversizedAndMalformedFiles)
{
    const Bytes good = Wav(1, 1, 8000, 16, {1, 2, 3, 4});
    Bytes truncated = good;
    // The data chunk still claims 4 bytes while 3 are left.
    truncated.resize(truncated.size() - 1);
    Bytes dataFirst;
    Tag(dataFirst, "RIFF");
    // 12 covers the WAVE tag and one chunk header of 8 bytes, so the order of the chunks is what
    // gets refused.
    Put(dataFirst, 12, 4);
    Tag(dataFirst, "WAVE");
    Tag(dataFirst, "data");
    Put(dataFirst, 0, 4);
    Bytes hugeChunk = good;
    // The last 8 bytes are the size field and the 4 sample bytes. Setting the field's three low
    // bytes makes the claim 16,777,215 bytes.
    hugeChunk[hugeChunk.size() - 8] = 0xFF;   // the data chunk's size claims far more than the file holds
    hugeChunk[hugeChunk.size() - 7] = 0xFF;
    hugeChunk[hugeChunk.size() - 6] = 0xFF;
    Bytes oversized = good;
    // One byte over the limit, behind a beginning that is valid.
    oversized.resize(kMaxWavFileBytes + 1);
    struct Case { const char* what; Bytes file; const char* says; };
    // In the torn frame case a frame takes 4 bytes, 2 channels of 2 bytes each, and the data has
    // 3.
    const Case cases[] = {
        {"empty", {}, "not a RIFF WAVE"},
        {"truncated samples", truncated, "truncated"},
        {"a size past the end", hugeChunk, "truncated"},
        {"oversized", oversized, "larger than"},
        {"samples before the format", dataFirst, "before the format"},
        {"three channels", Wav(1, 3, 8000, 16, {}), "channels"},
        {"32-bit integers", Wav(1, 1, 8000, 32, {0, 0, 0, 0}), "32-bit"},
        {"a-law", Wav(6, 1, 8000, 8, {0}), "not PCM or float"},
        {"no rate", Wav(1, 1, 0, 16, {0, 0}), "sample rate"},
        {"a torn frame", Wav(1, 2, 8000, 16, {0, 0, 0}), "inside a frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WavRead read = ReadWav(c.file);
        EXPECT_FALSE(read.sound);
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        // Both modes must give the same message, so a file refused when decoded is refused when
        // just its length is wanted.
        EXPECT_EQ(ReadWav(c.file, ClipSamples::LengthOnly).error, read.error) << "the length alone is checked alike";
    }
}

TEST(WavReader, WhatTheWriterWritesReadsBack)
{
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    const WavRead read = ReadWav(EncodeWav16(samples, 2, 32000));
    ASSERT_TRUE(read.sound) << read.error;
    EXPECT_EQ(read.sound->frames, 3);
    EXPECT_EQ(read.sound->frequency, 32000);
    // 16 bits can't hold every float exactly, so values may differ by one step of the format.
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR((*read.sound->samples)[i], samples[i], 1.0 / 32767);
}

TEST(AudioClips, AFolderBecomesClipsByNameAndBrokenFilesAreReportedNotLoaded)
{
    TempFolder folder;
    ASSERT_TRUE(Files::WriteAllBytes(folder / "SFX_Accept.wav", EncodeWav16(Sine(440.0, 0.5, 24000), 1, 24000)));
    // RIFF and WAVE stand at their proper offsets, so the file gets past the opening tags and
    // breaks on what follows.
    ASSERT_TRUE(Files::WriteAllBytes(folder / "broken.wav", AsByteView("RIFF....WAVEjunk")));
    ASSERT_TRUE(Files::WriteAllBytes(folder / "notes.txt", AsByteView("not a sound")));
    EngineHarness harness;
    Resources& table = Resources::Of(harness.engine());
    // One of three files counts: the broken one is logged and skipped, and notes.txt is not taken
    // for a sound at all.
    EXPECT_EQ(RegisterAudioClips(table, folder.path(), harness->log()), 1);
    const auto clip = table.Load<const AudioClip>("SFX_Accept");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "SFX_Accept");
    // 0.5 seconds at 24000 Hz are 12000 mono samples, which give the same length back.
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    EXPECT_TRUE(harness->log().Contains("Sound clip 'broken' is not loaded"));
    EXPECT_FALSE(table.Load<const AudioClip>("SFX_Unknown"));
    EXPECT_FALSE(table.Contains<const AudioClip>("notes"));
}

// A device that plays nothing is given clips of the files' lengths, channels and rates, with no samples held.
TEST(AudioClips, LengthOnlyClipsKeepTheFilesLengthsWithoutTheirSamples)
{
    TempFolder folder;
    ASSERT_TRUE(Files::WriteAllBytes(folder / "Engine.wav", EncodeWav16(Sine(220.0, 0.75, 22050), 2, 22050)));
    EngineHarness harness;
    Resources& table = Resources::Of(harness.engine());
    EXPECT_EQ(RegisterAudioClips(table, folder.path(), harness->log(), ClipSamples::LengthOnly), 1);
    const auto clip = table.Load<const AudioClip>("Engine");
    // Loaded without the length-only mode, this fully decoded clip is the reference for the sample
    // count and the length.
    const AudioClipLoad decoded = LoadAudioClip(folder / "Engine.wav", "Engine");
    ASSERT_TRUE(clip && decoded.clip);
    EXPECT_EQ(clip->samples(), decoded.clip->samples());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->length(), decoded.clip->length());
    EXPECT_FALSE(clip->data().samples);
    EXPECT_TRUE(decoded.clip->data().samples);
}
