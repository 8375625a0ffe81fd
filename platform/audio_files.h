// platform/audio_files.h: sound files. The WAV reader takes PCM of 8, 16 and 24 bits and 32-bit float, mono or
// stereo, at any rate, and refuses anything truncated, oversized or malformed with an error that says why; it
// never trusts a size field past the bytes it holds. The writer makes 16-bit PCM. A folder of WAV files becomes
// clips of the resource table, each named by its file name without ".wav".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/bytes.h"

class Logger;
class Resources;

// Larger files are refused before they are read: the longest clip of the game is a minute of stereo.
inline constexpr std::uint64_t kMaxWavFileBytes = 32ull << 20;
inline constexpr int kMaxWavFrequency = 384000;
inline constexpr std::size_t kWavHeaderBytes = 44;

struct WavRead {
    std::optional<SoundData> sound;   // samples as floats in -1..1 (none when only the length was asked for)
    std::string error;                // empty on success
};

// What a read keeps of a file's sound: its samples, or only its length, channels and rate (for a device that
// plays nothing). The file is checked the same way either way.
enum class ClipSamples { Decoded, LengthOnly };

WavRead ReadWav(ByteView bytes, ClipSamples kept = ClipSamples::Decoded);

struct AudioClipLoad {
    AudioClipPtr clip;
    std::string error;
};

AudioClipLoad LoadAudioClip(const std::string& path, std::string name, ClipSamples kept = ClipSamples::Decoded);

// Loads every ".wav" file of the folder, in name order, into the table; a file that cannot be read is an error
// line and no clip. Returns the number of clips registered.
int RegisterAudioClips(Resources& table, const std::string& folder, Logger& log,
                       ClipSamples kept = ClipSamples::Decoded);

// The 44-byte header of a 16-bit PCM file holding dataBytes of samples.
Bytes WavHeader16(int channels, int frequency, std::uint32_t dataBytes);
// -1..1 to 16-bit, rounded; values beyond full scale are held at it.
std::int16_t ToPcm16(float sample);
// A whole 16-bit PCM file of interleaved samples.
Bytes EncodeWav16(const std::vector<float>& interleaved, int channels, int frequency);
