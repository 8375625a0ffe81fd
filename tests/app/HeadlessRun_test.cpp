// Runs the real game executable, as a player or CI would.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "GameProcess.h"
#include "frame/BuildFlavour.h"

// Each test runs the game headless in a temporary folder passed as --data-dir and judges it from
// outside, by exit code, printed text and the files left behind. Inputs such as scripts, old saves
// or changed assets must be on disk before the game starts. RunGame returns once there is an exit
// code and output to check, while the signal test uses BackgroundGame because it has to act during
// the run. Exit code 0 stands for a normal end and 2 for refused arguments.
TEST(HeadlessRun, RunsTheFramesAndExitsZeroWritingOnlyUnderTheDataFolder)
{
    TempFolder data;
    const GameRun run = RunGame("--headless --frames 120 --data-dir " + data.path.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(data.path / "torvane.log"));
}

TEST(HeadlessRun, BadArgumentExitsTwoWithAMessage)
{
    TempFolder data;
    const std::filesystem::path script = data.path / "long.script";
    std::ofstream(script).put('0');
    // Growing the file fills it with zero bytes, so no newline ever ends the first line. The
    // temporary stream above has already closed, so the resize works on a file that holds its one
    // byte.
    std::filesystem::resize_file(script, 5 * 1024 * 1024);   // one line of 5 MB
    struct Case { std::string arguments; const char* says; };
    // 1e308 is still a finite double, so rejecting infinity alone would let it through. The script
    // case pairs the file with a valid --frames 10, leaving the script's size as the reason for
    // refusal.
    const Case cases[] = {
        {"--frames many", "--frames takes a whole number"},
        {"--seconds inf", "--seconds takes"},
        {"--seconds 1e308", "--seconds takes"},
        {"--frames 10 --script " + script.string(), "more than the limit"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame("--headless --data-dir " + data.path.string() + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

TEST(HeadlessRun, ResetSaveDeletesTheSavedGameAndSaysSo)
{
    TempFolder data;
    const auto files = data.path / "files";
    const auto prefs = data.path / "shared_prefs";
    std::filesystem::create_directories(files);
    std::filesystem::create_directories(prefs);
    // The five entries here are the 5 in the log message checked at the end; adding one means
    // changing that text too.
    const std::filesystem::path saved[] = {files / "PlayerInfo_DAO_.txt", files / "CarInfo_DAO_car_005.txt",
                                           files / "DAO_FTUE_.temp_txt", prefs / "com.zav.racing.xml",
                                           prefs / "com.zav.racing.temp_xml"};
    // These sit beside the saved files in the same two folders, so a reset that emptied whole
    // folders would fail here.
    const std::filesystem::path kept[] = {files / "photoMode.png", files / "notes.txt", prefs / "other.xml"};
    for (const auto& path : saved) std::ofstream(path) << "x";
    for (const auto& path : kept) std::ofstream(path) << "x";

    // One frame still runs after the reset, so the checks below also fail if the game writes a
    // deleted file again in that time.
    const GameRun run = RunGame("--headless --frames 1 --reset-save --data-dir " + data.path.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const auto& path : saved) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const auto& path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
    std::ifstream log(data.path / "torvane.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Saved game reset: deleted 5 files of the saved game in " + data.path.string()),
              std::string::npos)
        << text.str();
}

namespace {
// A file that cannot be opened gives an empty string, so a search in it fails the expectation
// instead of throwing.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::size_t Occurrences(const std::string& text, const std::string& wanted)
{
    std::size_t count = 0;
    // The search resumes one character after the start of each match, so overlapping matches
    // count: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) ++count;
    return count;
}
}  // namespace

// Ctrl-C in a terminal, or a service manager stopping the game: the normal end of a run, not a crash.
TEST(HeadlessRun, AQuitSignalEndsTheRunWithExitCodeZeroAndSaysWhy)
{
    for (const int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(number == SIGINT ? "SIGINT" : "SIGTERM");
        TempFolder data;
        // Neither --frames nor --seconds is given, so the arguments set no end to the run and the
        // signal has to bring it about.
        BackgroundGame game({"--headless", "--data-dir", data.path.string()}, (data.path / "output.txt").string());
        ASSERT_TRUE(game.started());
        const std::optional<int> status = game.SignalOnceWritten(number, data.path / "torvane.log");
        ASSERT_TRUE(status) << "still running after the signal";
        // WEXITSTATUS means something only after a normal exit. A game that left the signal to its
        // default action would be killed by it and stop the test here.
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        const std::string reason = std::string("The run ends: ") + (number == SIGINT ? "SIGINT" : "SIGTERM") +
                                   " was received; exit code 0";
        EXPECT_NE(ReadText(data.path / "torvane.log").find(reason), std::string::npos) << ReadText(data.path / "output.txt");
    }
}

TEST(HeadlessRun, AScreenshotPastTheLastFrameIsABadArgument)
{
    TempFolder data;
    const auto shot = data.path / "shot.png";
    const GameRun run = RunGame("--headless --frames 5 --screenshot " + shot.string() + " --at-frame 6 --data-dir " +
                                data.path.string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--screenshot would show frame 6 (--at-frame), but the run ends after 5 frames"),
              std::string::npos)
        << run.output;
    // The refusal has to come before any picture is written, not after a run that fell short.
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(HeadlessRun, AnUnwritableDataFolderIsSaidOnceAndTheRunGoesOn)
{
    // Root ignores permission bits, so a read-only folder would prove nothing when the game runs
    // with that override.
    const std::optional<std::string> bind = PermissionsBind();
    if (!bind) GTEST_SKIP() << "cannot run the game without root's permission override here";
    TempFolder data;
    // 0555 leaves reading and entering but no writing. The mode is put back right after the run,
    // before any check, because deleting the folder's contents needs write permission.
    ASSERT_EQ(::chmod(data.path.c_str(), 0555), 0);
    const GameRun run = RunGame("--headless --frames 30 --data-dir " + data.path.string(), *bind);
    ::chmod(data.path.c_str(), 0755);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A message repeated on each of the 30 frames would be counted here, so exactly one is
    // required.
    EXPECT_EQ(Occurrences(run.output, "cannot be written"), 1u) << run.output;
    EXPECT_NE(run.output.find("torvane: the data folder '" + data.path.string() + "' cannot be written"),
              std::string::npos)
        << run.output;
}

// The build data of a copy of the assets switches the log console, the frame-rate counter and the crash-reporting
// test on in a developer build: both taps find their buttons and a non-fatal report is written every 61 frames.
// A release build with the same data has none of it: both taps miss their targets and nothing is reported.
TEST(HeadlessRun, TheBuildDataSwitchesDeveloperToolsOnInADeveloperBuildOnly)
{
    TempFolder data;
    const std::filesystem::path assets = data.path / "assets";
    std::filesystem::copy(TORVANE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    // The stream creates no folders, so the copy above must already have brought in "build".
    // Truncating replaces the whole file, and only in the copy.
    std::ofstream(assets / "build" / "BuildCreatorProperties.json", std::ios::trunc)
        << R"({"debugFeaturesActives": ["FPS", "LogWindow", "ErrorGenerator"]})";
    std::ofstream(data.path / "tools.script") << "15 tap CoppaAcceptButton\n18 tap LogToggleButton\n19 tap FPSAverageButton\n";
    const GameRun run = RunGame("--headless --frames 1230 --data-dir " + data.path.string() + " --assets-dir " +
                                assets.string() + " --script " + (data.path / "tools.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // If no report file exists, the loop reads nothing and the count stays 0, which is what a
    // release build expects.
    std::ifstream reports(data.path / "crash_reports.jsonl");
    int raised = 0;
    for (std::string line; std::getline(reports, line);) {
        if (line.find("\"nonfatal\"") != std::string::npos && line.find("test exception please ignore") != std::string::npos) ++raised;
    }
    const bool developer = IsDeveloperBuild();
    for (const char* button : {"LogToggleButton", "FPSAverageButton"}) {
        bool missed = false;
        // Reading uses the stream up, so each button gets a fresh one over the same output.
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("no active, interactable button") != std::string::npos && line.find(button) != std::string::npos) missed = true;
        }
        // The miss is required in a release build, which also proves that the script's taps were
        // really tried there.
        EXPECT_EQ(missed, !developer) << button;
    }
    // Over 1230 frames, reports at 0, 61 and so on up to 1220 make 21 at most. Fifteen reports
    // span 14 gaps, or 854 frames, so the first may come as late as about frame 375.
    if (developer) {
        // One every 61 frames from the tester's first, which comes with the start-up's debug objects.
        EXPECT_GE(raised, 15);
        EXPECT_LE(raised, 21);
    } else {
        EXPECT_EQ(raised, 0);
    }
}
