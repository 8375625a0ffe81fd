// The game's sound written to a file: a headless free drive with the car held at idle and then at full gas.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "GameProcess.h"
#include "platform/audio_files.h"
#include "platform/files.h"

namespace {
// The loudness of the stereo mix over `seconds` from fromSeconds.
double RmsDecibels(const std::vector<float>& interleaved, double fromSeconds, int rate, double seconds = 1.0)
{
    const std::size_t first = static_cast<std::size_t>(fromSeconds * rate) * 2;
    const std::size_t count = static_cast<std::size_t>(seconds * rate) * 2;
    double sum = 0.0;
    for (std::size_t i = first; i < first + count && i < interleaved.size(); ++i) sum += interleaved[i] * interleaved[i];
    return 10.0 * std::log10(std::max(1e-12, sum / static_cast<double>(count)));
}

// Peak over RMS of a stretch: a flattened, limited mix sits near 1.4 (a square) to 2.5, a live one above 3.
double CrestFactor(const std::vector<float>& interleaved, double fromSeconds, double toSeconds, int rate)
{
    const std::size_t first = static_cast<std::size_t>(fromSeconds * rate) * 2;
    const std::size_t last = std::min(interleaved.size(), static_cast<std::size_t>(toSeconds * rate) * 2);
    double sum = 0.0;
    float peak = 0.0f;
    for (std::size_t i = first; i < last; ++i) {
        sum += interleaved[i] * interleaved[i];
        peak = std::max(peak, std::fabs(interleaved[i]));
    }
    return peak / std::sqrt(std::max(1e-12, sum / static_cast<double>(last - first)));
}
}  // namespace

TEST(AudioRun, AHeadlessFreeDriveWritesItsSoundInGameTime)
{
    TempFolder data;
    std::ofstream(data.path / "drive.script") << "5 tap CoppaAcceptButton\n18 hold W 12\n32 quit\n";
    // The car's own sound: the sound pack (and so the music over it) held back.
    std::ofstream(data.path / "pack_store.json") << R"({"packs":{"audio_assets":{"onDevice":false,"failure":"network_error"}}})";
    const auto mix = data.path / "mix.wav";
    const GameRun run = RunGame("--headless --seconds 32 --data-dir " + data.path.string() + " --drive Free --script " +
                                (data.path / "drive.script").string() + " --audio-out " + mix.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const BytesRead bytes = Files::ReadAllBytes(mix.string());
    ASSERT_TRUE(bytes.value) << bytes.error;
    ASSERT_GE(bytes.value->size(), kWavHeaderBytes);
    EXPECT_EQ(bytes.value->at(34), 16) << "16-bit samples";
    const WavRead wav = ReadWav(*bytes.value);
    ASSERT_TRUE(wav.sound) << wav.error;
    EXPECT_EQ(wav.sound->frequency, 48000);
    EXPECT_EQ(wav.sound->channels, 2);
    EXPECT_NEAR(static_cast<double>(wav.sound->frames), 32.0 * 48000, 48000.0 / 60.0) << "32 s within one frame";

    const std::vector<float>& samples = *wav.sound->samples;
    const double idle = RmsDecibels(samples, 14.0, 48000);
    const double fullGas = RmsDecibels(samples, 27.0, 48000);
    EXPECT_GT(idle, -45.0);
    EXPECT_LT(idle, -10.0);
    EXPECT_GE(fullGas, idle + 3.0) << "idle " << idle << " dBFS, full gas " << fullGas << " dBFS";
    const double pullingAway = RmsDecibels(samples, 19.0, 48000);
    EXPECT_GE(fullGas, pullingAway + 1.0) << "the car grows louder as it gathers speed: " << pullingAway << " dBFS at 19 s";
    EXPECT_GT(CrestFactor(samples, 22.0, 29.0, 48000), 3.0) << "the mix at speed keeps its peaks";
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 32767.0f / 32768.0f) << "no sample reaches full scale";

    std::ifstream reports(data.path / "crash_reports.jsonl");
    const std::string text{std::istreambuf_iterator<char>(reports), {}};
    EXPECT_EQ(text.find("\"nonfatal\""), std::string::npos) << "no non-fatal report";
}

// The menu's music comes from the install-time sound pack: held back, the menu is only its ambience and clicks.
TEST(AudioRun, TheMenuPlaysTheMusicOfTheSoundPack)
{
    auto menuLoudness = [](bool packHeldBack) {
        TempFolder data;
        std::ofstream(data.path / "menu.script") << "5 tap CoppaAcceptButton\n";
        if (packHeldBack)
            std::ofstream(data.path / "pack_store.json") << R"({"packs":{"audio_assets":{"onDevice":false,"failure":"network_error"}}})";
        const auto mix = data.path / "mix.wav";
        const GameRun run = RunGame("--headless --seconds 12 --data-dir " + data.path.string() + " --script " +
                                    (data.path / "menu.script").string() + " --audio-out " + mix.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const BytesRead bytes = Files::ReadAllBytes(mix.string());
        const WavRead wav = bytes.value ? ReadWav(*bytes.value) : WavRead{};
        // The menu from its first second to the run's end: the music rises and falls within any one second.
        return wav.sound ? RmsDecibels(*wav.sound->samples, 6.0, 48000, 5.0) : -120.0;
    };
    const double withMusic = menuLoudness(false);
    const double without = menuLoudness(true);
    EXPECT_GT(withMusic, without + 5.0) << withMusic << " dBFS with the pack, " << without << " dBFS without";
}
