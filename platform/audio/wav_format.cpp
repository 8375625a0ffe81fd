/*
 * Turns WAV bytes into float samples and float samples into 16-bit WAV bytes. Reading walks the
 * chunks in file order: a format chunk is validated into a Format, and the first data chunk after
 * it is decoded with that Format and ends the walk. The checks made on the way are what let the
 * decoding helpers index the bytes without bounds tests of their own. Writing builds a fixed
 * 44-byte header and appends clamped samples, low byte first. No state is kept between calls.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

// The WAV format itself, bytes in and bytes out; the fuzz target builds this file alone.
#include "platform/audio_files.h"

namespace {
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kExtensibleFormatBytes = 40;   // the sub-format's first two bytes are the format tag

// The caller guarantees four bytes from at. Each byte is widened to unsigned before shifting,
// since a top byte of 128 or more shifted by 24 would overflow a signed int.
std::uint32_t U32(ByteView bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t U16(ByteView bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool IsTag(ByteView bytes, std::size_t at, const char* tag)
{
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Returns an empty string on success. On an error the Format may be half filled, so the caller
// must drop it, as ReadWav does.
std::string ReadFormat(ByteView chunk, Format& format)
{
    if (chunk.size() < 16) return "the format chunk is shorter than 16 bytes";
    format.tag = U16(chunk, 0);
    format.channels = U16(chunk, 2);
    const std::uint32_t frequency = U32(chunk, 4);
    format.blockAlign = U16(chunk, 12);
    format.bits = U16(chunk, 14);
    if (format.tag == kFormatExtensible) {
        if (chunk.size() < kExtensibleFormatBytes) return "the extensible format chunk is too short";
        format.tag = U16(chunk, 24);
    }
    if (format.tag != kFormatPcm && format.tag != kFormatFloat) return "the sample format " + std::to_string(format.tag) + " is not PCM or float";
    if (format.channels < 1 || format.channels > 2) return std::to_string(format.channels) + " channels (mono or stereo only)";
    // Tested while still unsigned, so a huge rate cannot turn negative in the cast to int below.
    if (frequency < 1 || frequency > kMaxWavFrequency) return "the sample rate " + std::to_string(frequency) + " Hz is out of range";
    format.frequency = static_cast<int>(frequency);
    const bool pcmBits = format.tag == kFormatPcm && (format.bits == 8 || format.bits == 16 || format.bits == 24);
    const bool floatBits = format.tag == kFormatFloat && format.bits == 32;
    if (!pcmBits && !floatBits) return std::to_string(format.bits) + "-bit samples of this format are not read";
    // Stereo at 24 bits must give 2 * 24 / 8 = 6. Passing this also proves blockAlign is not zero,
    // which the divisions in ReadWav and Decode depend on.
    if (format.blockAlign != format.channels * format.bits / 8) return "the block size does not match the sample size";
    return {};
}

float Sample(const std::uint8_t* at, const Format& format)
{
    switch (format.bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
        // about 0.992.
        return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(at[0] | at[1] << 8)) / 32768.0f;
    case 24: {
        const std::int32_t raw = at[0] | at[1] << 8 | at[2] << 16;
        // Extends the sign of bit 23 by hand: 0xFFFFFF is 16777215 - 16777216 = -1.
        const std::int32_t value = (raw & 0x800000) ? raw - 0x1000000 : raw;
        return static_cast<float>(value) / 8388608.0f;
    }
    // Only 32-bit float gets here, because ReadFormat refuses other widths. The copy avoids a
    // misaligned read, and NaN or infinity becomes silence.
    default: {
        float value = 0.0f;
        std::memcpy(&value, at, sizeof value);
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    }
}

SoundData Decode(ByteView data, const Format& format, ClipSamples kept)
{
    const std::size_t frames = data.size() / static_cast<std::size_t>(format.blockAlign);
    SoundData sound;
    sound.frequency = format.frequency;
    sound.channels = format.channels;
    sound.frames = static_cast<std::int64_t>(frames);
    if (kept == ClipSamples::LengthOnly) return sound;
    const std::size_t count = frames * static_cast<std::size_t>(format.channels);
    const std::size_t width = static_cast<std::size_t>(format.bits / 8);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = Sample(data.data() + i * width, format);
    sound.samples = std::make_shared<const std::vector<float>>(std::move(samples));
    return sound;
}

void PutU32(Bytes& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutU16(Bytes& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutTag(Bytes& bytes, const char* tag)
{
    bytes.insert(bytes.end(), tag, tag + 4);
}
}  // namespace

WavRead ReadWav(ByteView bytes, ClipSamples kept)
{
    if (bytes.size() > kMaxWavFileBytes) return {std::nullopt, "the file is larger than " + std::to_string(kMaxWavFileBytes) + " bytes"};
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE")) return {std::nullopt, "not a RIFF WAVE file"};
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    // The subtraction is unsigned, so at must never pass the end of the bytes; the checks in the
    // loop keep it so.
    while (bytes.size() - at >= kChunkHeaderBytes) {
        const std::uint64_t size = U32(bytes, at + 4);
        const std::size_t body = at + kChunkHeaderBytes;
        // Compared with the bytes that remain rather than added to an offset, so a huge size field
        // cannot wrap round.
        if (size > bytes.size() - body) return {std::nullopt, "the file is truncated inside a chunk"};
        const ByteView chunk = bytes.subspan(body, static_cast<std::size_t>(size));
        if (IsTag(bytes, at, "fmt ")) {
            if (std::string error = ReadFormat(chunk, format); !error.empty()) return {std::nullopt, error};
            haveFormat = true;
        } else if (IsTag(bytes, at, "data")) {
            if (!haveFormat) return {std::nullopt, "the samples come before the format"};
            // An empty data chunk passes and gives a sound of zero frames.
            if (chunk.size() % static_cast<std::size_t>(format.blockAlign) != 0) return {std::nullopt, "the samples end inside a frame"};
            return {Decode(chunk, format, kept), {}};
        }
        // A 5-byte chunk whose body starts at 44 puts the next header at 44 + 5 + 1 = 50.
        at = body + static_cast<std::size_t>(size) + (size & 1);   // chunks are padded to an even size
        // Reached when an odd last chunk lacks its padding byte, which leaves at one past the end.
        if (at > bytes.size()) break;
    }
    return {std::nullopt, haveFormat ? "the file holds no samples" : "the file has no format chunk"};
}

Bytes WavHeader16(int channels, int frequency, std::uint32_t dataBytes)
{
    Bytes header;
    header.reserve(kWavHeaderBytes);
    const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
    PutTag(header, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 1000 data bytes give 1036.
    PutU32(header, dataBytes + static_cast<std::uint32_t>(kWavHeaderBytes) - 8);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    PutU32(header, 16);
    PutU16(header, kFormatPcm);
    PutU16(header, static_cast<std::uint16_t>(channels));
    PutU32(header, static_cast<std::uint32_t>(frequency));
    PutU32(header, static_cast<std::uint32_t>(frequency) * blockAlign);
    PutU16(header, blockAlign);
    PutU16(header, 16);
    PutTag(header, "data");
    PutU32(header, dataBytes);
    return header;
}

std::int16_t ToPcm16(float sample)
{
    const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767, so -32768 is
    // never written.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

Bytes EncodeWav16(const std::vector<float>& interleaved, int channels, int frequency)
{
    // Drops a trailing partial frame: 5 stereo samples are written as 4. The max avoids a
    // remainder by zero when channels is 0.
    const std::size_t count = interleaved.size() - interleaved.size() % static_cast<std::size_t>(std::max(1, channels));
    Bytes file = WavHeader16(channels, frequency, static_cast<std::uint32_t>(count * 2));
    file.reserve(kWavHeaderBytes + count * 2);
    for (std::size_t i = 0; i < count; ++i) PutU16(file, static_cast<std::uint16_t>(ToPcm16(interleaved[i])));
    return file;
}
