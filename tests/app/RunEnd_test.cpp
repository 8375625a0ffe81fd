// Every way a run ends, driven by the app's own loops: a record changed just before the end is on disk, whether
// a save was asked for or not, the exit is the normal one and the log says why the run ended.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

#include "../playerdata/RecordOwner.h"
#include "../playerdata/SaveGameRun.h"
#include "EngineHarness.h"
#include "HeadlessRunner.h"
#include "QuitSignals.h"
#include "ScriptRunner.h"
#include "ScriptedInput.h"
#include "WindowRunner.h"
#include "frame/CoppaManager.h"
#include "platform/support/temp_folder.h"
#include "platform/window.h"
#include "playerdata/PlayerInfo_Persistent.h"

namespace {
// A window that reports its close button on a chosen pump.
class ClosingWindow final : public Window {
public:
    explicit ClosingWindow(int closeOnPump) : Window(WindowSettings{.vSync = false}), closeOn(closeOnPump) {}
    int width() const override { return 64; }
    int height() const override { return 64; }
    float dpi() const override { return 96.0f; }
    int refreshRate() const override { return 60; }
    bool fullScreen() const override { return false; }
    void SetFullScreen(bool) override {}
    bool vSync() const override { return false; }
    bool SetVSync(bool) override { return true; }
    void SetSize(int, int) override {}
    bool minimised() const override { return false; }
    void PumpEvents() override
    {
        if (++pumps == closeOn) NotifyCloseRequested();
    }
    void SwapBuffers() override {}

private:
    int closeOn;
    int pumps = 0;
};

// One way of ending: what the run is given, and what happens on the frame after the save request.
struct Ending {
    const char* name;
    const char* reason;                       // as the log says it
    std::function<AppOptions()> options;
    std::function<void(SaveGameRun&)> act;    // runs once, 3 frames (0.05 s) after the request; may be empty
    bool windowed = false;
};

AppOptions Headless(std::optional<long> frames, std::optional<double> seconds = {})
{
    AppOptions options;
    options.headless = true;
    options.frames = frames;
    options.seconds = seconds;
    return options;
}

constexpr long kRequestFrame = 30;           // the save is requested before this frame
constexpr long kFrameCap = kRequestFrame + 60;   // a run that does not end as it should still ends
}  // namespace

TEST(RunEnd, EveryWayOfEndingWritesEveryChangedRecordAndExitsZeroSayingWhy)
{
    std::unique_ptr<HeadlessScriptedInput> input;
    std::unique_ptr<ScriptRunner> script;
    const Ending endings[] = {
        {"--frames over", "its 33 frames (--frames) have run", [] { return Headless(kRequestFrame + 3); }, {}},
        {"--seconds over", "its 0.55 seconds (--seconds) have passed", [] { return Headless({}, 0.55); }, {}},
        {"the quit action of a script", "the game quit", [] { return Headless(kFrameCap); },
         [&](SaveGameRun& run) {
             input = std::make_unique<HeadlessScriptedInput>(run.harness.engine());
             script = std::make_unique<ScriptRunner>(run.harness.engine(), *input, nullptr,
                                                     ParseGameScript("0 quit").actions);
             script->Advance(run.harness->time().unscaledTime());
         }},
        {"the consent popup's close button", "the game quit", [] { return Headless(kFrameCap); },
         [](SaveGameRun& run) { run.harness.Spawn<CoppaManager>().CloseAppClick(); }},
        {"SIGINT", "SIGINT was received", [] { return Headless(kFrameCap); }, [](SaveGameRun&) { std::raise(SIGINT); }},
        {"SIGTERM", "SIGTERM was received", [] { return Headless(kFrameCap); },
         [](SaveGameRun&) { std::raise(SIGTERM); }},
        {"the window closed", "the window was closed",
         [] {
             AppOptions options;
             options.frames = kFrameCap;
             return options;
         },
         {}, true},
    };
    for (const Ending& ending : endings) {
        for (const bool saveAsked : {true, false}) {
            SCOPED_TRACE(std::string(ending.name) + (saveAsked ? ", a save asked for" : ", no save asked for"));
            TempFolder data;
            const QuitSignals signals;
            int exitCode = -1;
            {
                SaveGameRun run(data.path());
                run.Start();
                run.Consent();
                RecordOwner<PlayerInfo_Persistent> profile;
                long frame = 0;
                const auto beforeFrame = [&] {
                    ++frame;
                    if (frame == kRequestFrame) {
                        profile.record().SetTotalSoftCurrency(42);
                        if (saveAsked) run.manager->SaveGame(false);
                    }
                    if (frame == kRequestFrame + 3 && ending.act) ending.act(run);
                };
                if (ending.windowed) {
                    ClosingWindow window(kRequestFrame + 3);
                    window.Attach(&run.harness.engine(), nullptr);
                    exitCode = RunWindowed(run.harness.engine(), window, ending.options(), beforeFrame);
                } else {
                    exitCode = RunHeadless(run.harness.engine(), ending.options(), beforeFrame);
                }
                EXPECT_LE(frame, kRequestFrame + 4) << "the run ends within 0.1 s of the request";
                EXPECT_TRUE(run.harness->log().Contains(std::string("The run ends: ") + ending.reason + "; exit code 0"));
                // Headless runs always say how they went; a window only with --stats.
                EXPECT_EQ(run.harness->log().Contains("Run summary: "), !ending.windowed);
                script.reset();
                input.reset();
            }
            EXPECT_EQ(exitCode, 0);
            const auto saved = ReadRecordFile<PlayerInfo_DAO>(data / "files/PlayerInfo_DAO_.txt");
            ASSERT_TRUE(saved.value) << saved.error;
            EXPECT_EQ(saved.value->_totalSoftCurrency, 42);
        }
    }
}

TEST(RunEnd, TheSummaryLineCountsTheFramesTheirTimeAndTheTrafficCars)
{
    EngineHarness harness;
    int frame = 0;
    RunSummary summary([&frame] { return frame % 4 == 3 ? 12 : 4; });   // 4, 4, 4, 12, ...
    for (frame = 0; frame < 120; ++frame) summary.Frame(harness.engine(), 1.0f / 60.0f);
    const std::string line = summary.Line();
    EXPECT_EQ(line.rfind("Run summary: 120 frames, 2.0 s simulated in ", 0), 0u) << line;
    EXPECT_NE(line.find("traffic cars mean 6.0, peak 12, peak RSS "), std::string::npos) << line;
    EXPECT_NE(line.find("x real time), frame mean "), std::string::npos) << line;
}

// The second signal is for a game that does not come round to its loop: it ends the process by itself.
TEST(RunEnd, ASecondQuitSignalEndsTheProcessAtOnce)
{
    for (const int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(QuitSignals::Name(number));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const QuitSignals signals;
            std::raise(number);
            if (QuitSignals::received() != number) ::_exit(3);
            std::raise(number);
            ::_exit(4);   // not reached: the second signal ends the process
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), number);
    }
}
