/*
 * Checks how the app picks its devices from the options. One test opens the display and installs
 * the backends for a headless run, then asks the engine for each device. The other goes through
 * the choices for sound and tells them apart by two signs: whether the chosen device keeps a clock
 * of played time, and what the choice wrote to the log. SDL is steered through environment
 * variables, which are put back when their scope ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "Backends.h"
#include "EngineHarness.h"
#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/ui_toolkit.h"

// The app's one choice gives a headless run every device the game's models need, each chosen once.
TEST(Backends, AHeadlessRunGetsEveryDeviceFromTheApp)
{
    // Declared before the backends, so the backends are destroyed first, while the engine still
    // exists.
    EngineHarness harness;
    AppOptions options;
    options.headless = true;
    AppBackends backends;
    std::string whyNot;
    // The display is opened before the rest is installed, and both steps work on the same
    // backends. Either one reports its failure through whyNot.
    ASSERT_TRUE(OpenDisplay(options, backends, whyNot)) << whyNot;
    ASSERT_TRUE(InstallBackends(harness.engine(), options, backends, whyNot)) << whyNot;
    EXPECT_NE(RenderWorld::Of(harness.engine()), nullptr);
    EXPECT_NE(Input::Of(harness.engine()), nullptr);
    EXPECT_NE(backends.scriptedInput, nullptr);
    EXPECT_NE(UiSystem::Of(harness.engine()), nullptr);
    EXPECT_NE(Audio(harness.engine()), nullptr);
    for (const LogEntry& line : harness->log().Recent()) EXPECT_NE(line.type, LogType::Error) << line.message;
}

namespace {
// Sets an environment variable for the scope of the test.
struct ScopedEnv {
    // The name is kept as a pointer and not copied, so it must outlive this object; string
    // literals do.
    ScopedEnv(const char* name, const std::string& value) : key(name)
    {
        // The old value is copied before it is overwritten. An empty optional means the variable
        // was not set, and the destructor then removes it.
        if (const char* old = std::getenv(name)) previous = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (previous) ::setenv(key, previous->c_str(), 1);
        else ::unsetenv(key);
    }
    const char* key;
    std::optional<std::string> previous;
};
}  // namespace

// Headless runs are silent unless they capture; windowed runs play on the SDL device; an output that cannot be
// had is one log line and the null device.
TEST(Backends, TheSoundGoesWhereTheOptionsSay)
{
    EngineHarness harness;
    const std::string capture = harness.dataDir() + "/mix.wav";
    // SDL's disk driver writes its sound to this file instead of a sound card, so the windowed
    // cases need no real device.
    const ScopedEnv diskFile("SDL_DISKAUDIOFILE", harness.dataDir() + "/device.raw");
    struct Case { const char* what; bool windowed; std::string audioOut; bool noAudio; const char* driver;
                  bool hasClock; const char* logs; };
    // The capture in a window is paired with a driver that does not exist: the absence of a log
    // line shows that the device was not even tried. The last two cases have an output that fails,
    // and they end with no clock and one line.
    const Case cases[] = {
        {"headless", false, "", false, "disk", false, nullptr},
        {"headless capture", false, capture, false, "disk", true, nullptr},
        {"windowed device", true, "", false, "disk", true, nullptr},
        {"windowed, no sound", true, "", true, "disk", false, nullptr},
        {"windowed capture instead of the device", true, capture, false, "no-such-driver", true, nullptr},
        {"windowed without a device", true, "", false, "no-such-driver", false, "; the game runs without sound"},
        {"a capture that cannot be written", false, "/nonexistent-folder/mix.wav", false, "disk", false,
         "The sound cannot be written to /nonexistent-folder/mix.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before ChooseAudio, which may open the device, and put back at the end of the pass.
        const ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        // The log is shared by the cases, so the lines already there are counted and skipped
        // below.
        const std::size_t linesBefore = harness->log().Recent().size();
        AppOptions options;
        options.audioOutPath = c.audioOut;
        options.noAudio = c.noAudio;
        const std::unique_ptr<AudioBackend> device = ChooseAudio(harness.engine(), options, c.windowed);
        // A device comes back even when the wanted output fails, so the caller needs no branch for
        // silence.
        ASSERT_TRUE(device);
        EXPECT_EQ(device->playedSeconds().has_value(), c.hasClock) << "the capture and the SDL device keep a clock";
        const std::vector<LogEntry> lines = harness->log().Recent();
        const std::vector<LogEntry> added(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end());
        // Exactly one line for a failed output, and none when silence was asked for or the output
        // works.
        EXPECT_EQ(added.size(), c.logs ? 1u : 0u);
        if (c.logs && !added.empty()) {
            EXPECT_NE(added.front().message.find(c.logs), std::string::npos) << added.front().message;
        }
    }
}
