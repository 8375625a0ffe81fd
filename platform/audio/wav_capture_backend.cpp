// The capture output: the software mixer rendered on the main thread, frame by frame, into a WAV file. Each
// frame renders its unscaled length of sound; the fraction of a sample frame left over is carried to the next
// frame, so the file's length follows the run's time exactly.
#include <cmath>

#include "platform/audio_files.h"
#include "platform/audio_mixing.h"
#include "platform/files.h"

namespace {
constexpr int kRenderChunkFrames = 1024;
constexpr std::int64_t kHeaderPatchFrames = kMixFrequency;   // the header follows the data every second
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - kWavHeaderBytes;   // what a RIFF size field can hold

class WavCaptureBackend final : public MixingBackend {
public:
    WavCaptureBackend(FileStream file, Logger& logger) : stream(std::move(file)), log(logger) {}
    // PatchHeader can itself fail and close the stream, so the stream is checked again before the
    // final Close.
    ~WavCaptureBackend() override
    {
        if (!stream.isOpen()) return;
        PatchHeader();
        if (stream.isOpen()) stream.Close();
    }

    void EndFrame(float unscaledSeconds) override
    {
        // Written as a negated comparison so that NaN is turned away too; once added to owedFrames
        // it would never leave.
        if (!stream.isOpen() || !(unscaledSeconds > 0.0f)) return;
        // A step worth 484.8 frames renders 484 and carries 0.8; the same step again makes 485.6,
        // so 485 are rendered and 0.6 is carried.
        owedFrames += static_cast<double>(unscaledSeconds) * kMixFrequency;
        const auto frames = static_cast<std::int64_t>(std::floor(owedFrames));
        owedFrames -= static_cast<double>(frames);
        // WriteChunk closes the stream when it fails, which ends this loop with the remaining
        // frames unrendered.
        for (std::int64_t done = 0; done < frames && stream.isOpen();) {
            const int chunk = static_cast<int>(std::min<std::int64_t>(kRenderChunkFrames, frames - done));
            WriteChunk(chunk);
            done += chunk;
        }
        // Patching during the run means that a run cut off before the destructor still leaves a
        // header describing most of the sound.
        if (stream.isOpen() && framesWritten - framesAtPatch >= kHeaderPatchFrames) PatchHeader();
    }

    std::optional<double> playedSeconds() const override
    {
        return static_cast<double>(framesWritten) / kMixFrequency;
    }

private:
    void WriteChunk(int frames)
    {
        mix.resize(static_cast<std::size_t>(frames) * kMixChannels);
        Render(mix.data(), frames);
        pcm.clear();
        for (const float sample : mix) {
            // Going through the unsigned type keeps the bit pattern, and the low byte goes first:
            // -2 becomes 0xFFFE, stored as FE FF.
            const auto value = static_cast<std::uint16_t>(ToPcm16(sample));
            pcm.push_back(static_cast<std::uint8_t>(value));
            pcm.push_back(static_cast<std::uint8_t>(value >> 8));
        }
        // Checked before writing, so DataBytes() always fits the 32-bit size that PatchHeader
        // casts it to.
        if (DataBytes() + pcm.size() > kMaxDataBytes) return Fail("the file has reached the largest size a WAV file can hold");
        if (FileResult written = stream.Write(pcm); !written) return Fail(written.error);
        // Counted only after a successful write, so neither the header nor playedSeconds includes
        // a failed chunk.
        framesWritten += frames;
    }

    std::uint64_t DataBytes() const
    {
        return static_cast<std::uint64_t>(framesWritten) * kMixChannels * sizeof(std::int16_t);
    }

    void PatchHeader()
    {
        // Rewriting the header moves the stream to byte 44; without the seek back to this position
        // the next chunk would overwrite the earliest samples.
        const std::uint64_t end = stream.Position();
        if (FileCount at = stream.Seek(0, SeekOrigin::Begin); !at.ok()) return Fail(at.error);
        const Bytes header = WavHeader16(kMixChannels, kMixFrequency, static_cast<std::uint32_t>(DataBytes()));
        if (FileResult written = stream.Write(header); !written) return Fail(written.error);
        if (FileCount back = stream.Seek(static_cast<std::int64_t>(end), SeekOrigin::Begin); !back.ok()) return Fail(back.error);
        framesAtPatch = framesWritten;
    }

    void Fail(const std::string& error)
    {
        log.Error("Sound capture to " + stream.path() + " stopped: " + error + "; the file keeps what was written", "Audio");
        // The closed stream is the stopped state: later EndFrame calls return at once and the
        // destructor has nothing to do.
        stream.Close();
    }

    FileStream stream;
    Logger& log;
    double owedFrames = 0.0;
    std::int64_t framesWritten = 0;
    std::int64_t framesAtPatch = 0;
    std::vector<float> mix;
    Bytes pcm;
};
}  // namespace

std::unique_ptr<AudioBackend> MakeWavCaptureBackend(const std::string& path, Logger& log, std::string& whyNot)
{
    FileStreamOpen opened = FileStream::Open(path, FileMode::Create, FileAccess::Write);
    if (!opened.value) {
        whyNot = opened.error;
        return nullptr;
    }
    // A header for zero bytes of sound holds the first 44 bytes, so samples can be appended
    // straight after it and PatchHeader can later overwrite it in place.
    if (FileResult written = opened.value->Write(WavHeader16(kMixChannels, kMixFrequency, 0)); !written) {
        whyNot = written.error;
        return nullptr;
    }
    return std::make_unique<WavCaptureBackend>(std::move(*opened.value), log);
}
