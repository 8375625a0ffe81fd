// Runs the real game executable through its start-up, as a player or CI would, and reads the crash-report file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "ServicesProcess.h"
#include "platform/json.h"

namespace {
// Drives whole game processes on a throwaway data folder and judges them by their exit code, their
// output and the files they leave. A test prepares its DataFolder, calls RunGame, and compares
// Breadcrumbs and Log with what it expects. A second RunGame on the same folder shows what the
// first one stored; the log and the crash reports grow from run to run, so such tests count or
// slice them. The last tests also start a ServicesApp, pass its url to the game and take its
// request log as the witness of what was downloaded.
struct DataFolder {
    std::filesystem::path path;
    DataFolder()
    {
        char pattern[] = "/tmp/torvane-startup-XXXXXX";
        // mkdtemp writes the folder's final name over the X's, so the pattern must be a writable
        // array and not a string literal.
        path = mkdtemp(pattern);
    }
    // The folder goes even when a test fails, which is why the expectations print the log or the
    // output.
    ~DataFolder() { std::filesystem::remove_all(path); }
    // The extra words come last, after a space, so callers pass them without a leading one.
    std::string Arguments(const std::string& more = {}) const { return "--headless --data-dir " + path.string() + " " + more; }

    std::vector<std::string> Breadcrumbs() const
    {
        std::vector<std::string> texts;
        std::ifstream file(path / "crash_reports.jsonl");
        for (std::string line; std::getline(file, line);) {
            const JsonParse parsed = JsonValue::Parse(line);
            if (!parsed.value) continue;
            const JsonValue* kind = parsed.value->Find("kind");
            const JsonValue* message = parsed.value->Find("message");
            // Entries of another kind, or without a message, are left out, so the tests see just
            // the texts in the order they were written.
            if (kind && message && (kind->AsString() == "log" || kind->AsString() == "breadcrumb")) {
                texts.push_back(message->AsString());
            }
        }
        return texts;
    }
    std::string Log() const
    {
        std::ifstream file(path / "torvane.log");
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // Replaces an earlier script. The stream is a temporary, so the file is flushed and closed
    // before the game is started.
    void WriteScript(const std::string& text) const { std::ofstream(path / "run.script") << text; }
    // This version's silent benchmark rated the device HD: a headless run has no graphics device to rate and
    // would be rated SD, which wants no HD pack.
    void RateDeviceHD() const
    {
        // Writes the whole prefs.json anew, so call it before the first run; later it would wipe
        // what the game stored. The version macro is joined to the raw strings around it at
        // compile time and must therefore be a string literal.
        std::ofstream(path / "prefs.json")
            << R"({"bench_version": {"type": "string", "value": ")" TORVANE_VERSION_TEXT R"("},)"
            << R"("Benchmark": {"type": "int", "value": 2}, "Benchmark_CPU": {"type": "float", "value": 60.0},)"
            << R"("Benchmark_GPU": {"type": "float", "value": 60.0}})";
    }
    std::string ScriptPath() const { return (path / "run.script").string(); }
};

::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    // One forward walk over the lines: each expected text takes the next line that starts with it,
    // and lines in between are ignored. With lines A, B, C, expecting A then C passes and
    // expecting C then A fails.
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at].rfind(want, 0) != 0) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing (or out of order): \"" << want << "\"";
        // Steps past the matched line, so a text expected twice needs two lines.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// Counts occurrences anywhere in the text, several on one line included.
std::size_t CountText(const std::string& text, const std::string& wanted)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) ++count;
    return count;
}

// Counts lines that begin with the prefix; the same words further along a line do not count.
std::size_t Count(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::size_t count = 0;
    for (const std::string& line : lines) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}
// The breadcrumbs of a start-up pass that downloads the HD pack, in their order, before the post-consent services.
const std::vector<std::string> kStartUpDownloadCrumbs = {
    "DeliveryLoader LoadAndDownloadInitBundles Bundle OnDemand not Downloaded hd_assets Is Downloaded  "
    "<color=orange>False</color> ",
    "DeliveryLoader LoadAndDownloadInitBundles Bundle Downloaded End <color=orange>hd_assets</color> ",
    "InitializationController DeliveryLoader ready", "InitPostCoppaServices"};

// The "LastDownloadRetryTime" text of the data folder's prefs.json, none when the file or the key is missing.
std::optional<std::string> RetryStamp(const std::filesystem::path& dataFolder)
{
    std::ifstream prefsFile(dataFolder / "prefs.json");
    // A missing file reads as empty text, which is not valid JSON and so ends in the nullopt
    // below.
    const JsonParse prefs = JsonValue::Parse(std::string{std::istreambuf_iterator<char>(prefsFile), {}});
    if (!prefs.value) return std::nullopt;
    const JsonValue* stamp = prefs.value->Find("LastDownloadRetryTime");
    if (!stamp) return std::nullopt;
    const JsonValue* stampText = stamp->Find("value");
    // Takes both forms of an entry: an object with its type and value, as RateDeviceHD writes
    // them, or the bare text.
    return stampText ? stampText->AsString() : stamp->AsString();
}
}  // namespace

TEST(StartupRun, FirstRunBenchmarksStartsThePreConsentServicesAndShowsTheConsentOverTheGarage)
{
    DataFolder data;
    data.WriteScript("10 tap CoppaPrivacyButton\n");   // only an open consent popup has this button
    // The consent is never given in this run, so its 20 seconds end with the popup unanswered.
    const GameRun run = RunGame(data.Arguments("--seconds 20 --script " + data.ScriptPath()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> crumbs = data.Breadcrumbs();
    EXPECT_TRUE(InOrder(crumbs, {"BenchmarkInitalizer Start", "BenchmarkInitalizer StartBenchmark",
                                 "BenchmarkInitalizer OnBenchmarkFinished CPU: -1 GPU: -1 Passed: False",
                                 "BenchmarkInitalizer LoadGame -100 -100",
                                 "InitPreCoppaServices", "Initializing manager ManagerScenes (ManagerScenes)",
                                 "Finish manager ManagerScenes (ManagerScenes) ",
                                 "Initializing manager LocalizationManager (LocalizationManagerImpl)",
                                 "Finish manager ManagerFTUE (ManagerFTUE) ",
                                 "Process Loading\ntype\tsingle\nscene\tLA_01_GarageMenu_01",
                                 "Instancing cars and photos", "State Quit"}));
    // As many finishes as starts: no service started before the consent is left waiting.
    EXPECT_EQ(Count(crumbs, "Initializing manager "), Count(crumbs, "Finish manager "));
    EXPECT_EQ(Count(crumbs, "InitPostCoppaServices"), 0u) << "nothing after the consent starts without it";
    EXPECT_EQ(Count(crumbs, "DeliveryLoader LoadAndDownloadInitBundles Bundle OnDemand not Downloaded hd_assets"), 0u)
        << "a device rated SD wants no HD pack";
    EXPECT_TRUE(std::filesystem::exists(data.path / "prefs.json"));
    const std::string log = data.Log();
    // The link in the log proves that the tap reached the popup.
    EXPECT_NE(log.find("Open link https://torvane.example/privacy-policy"), std::string::npos) << log;
    EXPECT_EQ(log.find("Main menu runs"), std::string::npos);
}

// The first run accepts the consent at 5 s; the second has no script, so it can only get past the
// consent by what the first one stored.
TEST(StartupRun, AcceptingTheConsentRunsTheMenuAndTheNextRunSkipsPopupAndBenchmark)
{
    DataFolder data;
    data.WriteScript("5 tap CoppaAcceptButton\n");
    ASSERT_EQ(RunGame(data.Arguments("--seconds 20 --script " + data.ScriptPath())).exitCode, 0);
    std::vector<std::string> crumbs = data.Breadcrumbs();
    EXPECT_TRUE(InOrder(crumbs, {"InitPreCoppaServices", "Instancing cars and photos", "InitPostCoppaServices",
                                 "Finish manager ManagerErrors (ManagerErrors) ",
                                 "Finish manager CrashlyticsInit (CrashlyticsInit) ",
                                 "Finish manager InAppsManager (InAppsManager) ", "State Quit"}));
    EXPECT_EQ(Count(crumbs, "ErrorTimeOut manager "), 0u);
    EXPECT_EQ(CountText(data.Log(), "Main menu runs"), 1u);

    // The second run appends to the same crash-report file, so this count is the index where its
    // own breadcrumbs begin.
    const std::size_t firstRun = crumbs.size();
    ASSERT_EQ(RunGame(data.Arguments("--seconds 10")).exitCode, 0);   // no script: nobody taps anything
    crumbs = data.Breadcrumbs();
    const std::vector<std::string> second(crumbs.begin() + static_cast<std::ptrdiff_t>(firstRun), crumbs.end());
    EXPECT_TRUE(InOrder(second, {"BenchmarkInitalizer Start", "BenchmarkInitalizer Benchmark already done",
                                 "InitPreCoppaServices", "InitPostCoppaServices", "State Quit"}));
    EXPECT_EQ(Count(second, "BenchmarkInitalizer StartBenchmark"), 0u);
    // The log covers both runs: one menu start from each.
    EXPECT_EQ(CountText(data.Log(), "Main menu runs"), 2u);
}

// A gamepad counts once used (the first trigger pull), its cursor starts at the screen centre, and 1 s of the
// left stick at (0.25, -0.12) takes it 250 px right and 120 px down, onto the accept button; south clicks.
TEST(StartupRun, ScriptedGamepadAcceptsTheConsentWithItsCursor)
{
    DataFolder data;
    // The figures above amount to 1000 px per second at full deflection, with a negative stick y
    // moving the cursor down: 0.25 gives 250 px and -0.12 gives 120 px in 1 s. If the accept
    // button moves in the layout, these stick values must change with it.
    data.WriteScript("2 pad lt 1 0.5\n6 pad lt 1 0.5\n9 pad lstick 0.25 -0.12 1\n11 pad south\n20 quit\n");
    const GameRun run = RunGame(data.Arguments("--seconds 20 --script " + data.ScriptPath()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // A script action that fails is only logged and the run still exits with 0, so the exit code
    // alone would not show it.
    EXPECT_EQ(CountText(run.output, "Error] Script"), 0u) << run.output;
    std::vector<std::string> crumbs = data.Breadcrumbs();
    EXPECT_TRUE(InOrder(crumbs, {"InitPreCoppaServices", "InitPostCoppaServices",
                                 "Finish manager ManagerErrors (ManagerErrors) ", "State Quit"}));

    const std::size_t firstRun = crumbs.size();
    ASSERT_EQ(RunGame(data.Arguments("--seconds 10")).exitCode, 0);   // nothing pressed: the consent is kept
    crumbs = data.Breadcrumbs();
    const std::vector<std::string> second(crumbs.begin() + static_cast<std::ptrdiff_t>(firstRun), crumbs.end());
    EXPECT_TRUE(InOrder(second, {"InitPreCoppaServices", "InitPostCoppaServices", "State Quit"}));
}

// Declining is a normal way out: exit code 0 and an orderly quit, with the benchmark's result kept
// but no consent stored.
TEST(StartupRun, ClosingTheConsentPopupQuitsWithExitCodeZeroAndLosesNothing)
{
    DataFolder data;
    data.WriteScript("5 tap CoppaCloseButton\n");
    // The 60 s are only an upper limit in case the close button does not end the game.
    const GameRun run = RunGame(data.Arguments("--seconds 60 --script " + data.ScriptPath()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> crumbs = data.Breadcrumbs();
    EXPECT_TRUE(InOrder(crumbs, {"BenchmarkInitalizer StartBenchmark", "InitPreCoppaServices", "State Quit"}));
    EXPECT_EQ(Count(crumbs, "InitPostCoppaServices"), 0u);
    EXPECT_NE(data.Log().find("The consent was declined: the game closes"), std::string::npos);

    // The next run keeps what the first one stored, and asks for the consent again.
    const std::size_t firstRun = crumbs.size();
    // This button belongs to the consent popup, so the link it logs shows that the second run
    // asked again.
    data.WriteScript("5 tap CoppaTermsButton\n");
    ASSERT_EQ(RunGame(data.Arguments("--seconds 10 --script " + data.ScriptPath())).exitCode, 0);
    crumbs = data.Breadcrumbs();
    const std::vector<std::string> second(crumbs.begin() + static_cast<std::ptrdiff_t>(firstRun), crumbs.end());
    EXPECT_EQ(Count(second, "BenchmarkInitalizer Benchmark already done"), 1u);
    EXPECT_EQ(Count(second, "InitPostCoppaServices"), 0u);
    EXPECT_NE(data.Log().find("Open link https://torvane.example/terms-of-use"), std::string::npos);
}

// The counts below cover both runs together: the benchmark starts once, is skipped once, and the
// services before the consent start twice.
TEST(StartupRun, ASecondRunKeepsTheStoredRating)
{
    DataFolder data;
    ASSERT_EQ(RunGame(data.Arguments("--seconds 5")).exitCode, 0);
    ASSERT_EQ(RunGame(data.Arguments("--seconds 5")).exitCode, 0);
    const std::vector<std::string> crumbs = data.Breadcrumbs();
    EXPECT_EQ(Count(crumbs, "BenchmarkInitalizer StartBenchmark"), 1u);
    EXPECT_EQ(Count(crumbs, "BenchmarkInitalizer Benchmark already done"), 1u);
    EXPECT_EQ(Count(crumbs, "InitPreCoppaServices"), 2u);
}

TEST(StartupRun, AScriptQuitsTheRunAndReportsWhatItCannotDo)
{
    DataFolder data;
    data.WriteScript("# steer the start-up\n1 key Space\n2 fly away\n3 tap NoSuchButton\n6 quit\n");
    // No --seconds or --frames here, so it is the script's own quit that has to end the run.
    const GameRun run = RunGame(data.Arguments("--script " + (data.path / "run.script").string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string log = data.Log();
    EXPECT_NE(log.find("line 3: unknown action 'fly'"), std::string::npos) << log;
    EXPECT_NE(log.find("line 4: tap 'NoSuchButton': no active, interactable button of that name; the run goes on"),
              std::string::npos) << log;
    EXPECT_NE(log.find("line 5: quit"), std::string::npos) << log;
    EXPECT_TRUE(InOrder(data.Breadcrumbs(), {"InitPreCoppaServices", "State Quit"}));
}

// A run steered by a script it cannot read would not be the run that was asked for.
TEST(StartupRun, AScriptThatIsMissingOrCannotBeReadIsACommandLineError)
{
    DataFolder data;
    data.WriteScript("1 quit\n");
    ::chmod(data.ScriptPath().c_str(), 0);
    // Needed by the last case alone, which is passed over when there is none.
    const std::optional<std::string> bind = PermissionsBind();
    struct Case { std::string script; std::string mentions; bool needsBind; };
    // Each way of failing has its own message: a path that does not exist, one that exists but is
    // a folder, and a file whose permissions were all taken away above.
    const Case cases[] = {
        {"/nonexistent/run.script", "the script '/nonexistent/run.script' does not exist", false},
        {data.path.string(), "the script cannot be read: cannot read '" + data.path.string() + "': it is a folder", false},
        {data.ScriptPath(), "the script cannot be read: cannot open '" + data.ScriptPath() + "': Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        if (c.needsBind && !bind) continue;
        // Should a bad script be accepted after all, the run ends after 10 frames and the exit
        // code check fails, instead of the test hanging.
        const GameRun run = RunGame(data.Arguments("--frames 10 --script " + c.script), c.needsBind ? *bind : "");
        // Exit code 2 stands for a command line error; a run that ends normally gives 0.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
    }
}

// A fresh run fetches the missing on-demand packs it wants (the HD packs on a device rated HD, the megaskin pack of
// the player's first car) before the consent, stamps the pass in ISO 8601, and a second run downloads nothing.
TEST(StartupRun, AFreshRunFetchesItsPacksBeforeTheConsentAndTheNextRunNothing)
{
    DataFolder data;
    data.RateDeviceHD();
    data.WriteScript("5 tap CoppaAcceptButton\n");
    ASSERT_EQ(RunGame(data.Arguments("--seconds 15 --script " + data.ScriptPath())).exitCode, 0);
    std::vector<std::string> crumbs = data.Breadcrumbs();
    EXPECT_TRUE(InOrder(crumbs, kStartUpDownloadCrumbs));
    EXPECT_EQ(Count(crumbs, "DeliveryLoader Google_DownloadBundleRoutine ErrorHandling"), 0u);
    const std::optional<std::string> stamp = RetryStamp(data.path);
    ASSERT_TRUE(stamp) << "no LastDownloadRetryTime in prefs.json";
    const std::string& text = *stamp;
    // Checks the shape and not the time: in YYYY-MM-DDThh:mm:ss, 19 characters long, positions 4,
    // 7 and 10 hold "-", "-" and "T". The length is tested first because substr throws when it
    // starts past the end.
    EXPECT_EQ(text.size() >= 19 ? text.substr(4, 1) + text.substr(7, 1) + text.substr(10, 1) : std::string(), "--T")
        << text;

    const std::size_t firstRun = crumbs.size();
    ASSERT_EQ(RunGame(data.Arguments("--seconds 8")).exitCode, 0);
    crumbs = data.Breadcrumbs();
    const std::vector<std::string> second(crumbs.begin() + static_cast<std::ptrdiff_t>(firstRun), crumbs.end());
    // The loader still reports ready in the second run, but without asking for a single pack.
    EXPECT_EQ(Count(second, "DeliveryLoader Google_DownloadBundleRoutine RetrieveAssetBundleAsync"), 0u);
    EXPECT_TRUE(InOrder(second, {"InitializationController DeliveryLoader ready"}));
}

namespace {
// torvane_services on a free port with its own data folder (and test settings when given), its request lines
// kept in a file.
class ServicesApp {
public:
    // Words writes the settings file while the arguments are being evaluated, so the file is
    // complete before the process starts.
    explicit ServicesApp(const std::filesystem::path& folder, const std::string& settings = {})
        : requestLog(folder / "requests.log"), process(Words(folder, settings), requestLog.string())
    {
    }

    // The port the app really got. The tests check that it is above 0 before they use the url.
    int port() const { return process.port(); }
    std::string url() const { return process.url(); }
    // The pack downloads served so far ("GET /packs/<name>.pack 200 <bytes>").
    std::vector<std::string> PackDownloads() const
    {
        // Reads the log from the start on each call, so a later call also includes the downloads
        // of earlier runs.
        std::vector<std::string> lines;
        std::ifstream file(requestLog);
        for (std::string line; std::getline(file, line);)
            if (line.find("GET /packs/") != std::string::npos) lines.push_back(line);
        return lines;
    }

private:
    static std::vector<std::string> Words(const std::filesystem::path& folder, const std::string& settings)
    {
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        std::vector<std::string> words{TORVANE_SERVICES_BINARY, "--port", "0", "--data-dir", (folder / "data").string()};
        if (settings.empty()) return words;
        std::ofstream(folder / "settings.json") << settings;
        words.insert(words.end(), {"--settings", (folder / "settings.json").string()});
        return words;
    }

    // Must stay declared before process: members are initialised in this order, and process is
    // given this path.
    std::filesystem::path requestLog;
    ServicesProcess process;
};

const std::string kFirstGarageCarMegaskins = "megaskins_car_001";

// Sorted, because a directory is listed in no fixed order; expected lists must be alphabetical
// too. A folder that does not exist gives an empty list, since the error code overload does not
// throw.
std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

// Against the services app: a fresh run fetches the HD packs and the first garage car's megaskin pack over HTTP
// before the consent, installs them whole, and a second run asks the app for nothing.
TEST(StartupRun, AgainstTheServicesAppAFreshRunInstallsItsPacksAndTheNextRunDownloadsNothing)
{
    DataFolder services;
    // Declared after its folder and so destroyed before it: the app's log and data are not removed
    // while this object still exists.
    ServicesApp app(services.path);
    ASSERT_GT(app.port(), 0) << "no \"listening on 127.0.0.1:<port>\" line";
    DataFolder data;
    data.RateDeviceHD();
    data.WriteScript("5 tap CoppaAcceptButton\n");
    const GameRun run =
        RunGame(data.Arguments("--seconds 30 --services-url " + app.url() + " --script " + data.ScriptPath()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(FolderNames(data.path / "packs"),
              (std::vector<std::string>{"car_hd_assets", "hd_assets", kFirstGarageCarMegaskins}))
        << "installed packs only: no \".incoming\" nor \".tmp\" left";
    const std::vector<std::string> crumbs = data.Breadcrumbs();
    EXPECT_TRUE(InOrder(crumbs, kStartUpDownloadCrumbs));
    const std::optional<std::string> stamp = RetryStamp(data.path);
    ASSERT_TRUE(stamp) << "no LastDownloadRetryTime in prefs.json";
    const std::string& text = *stamp;
    // As in the test above, with the first colon of the time, at position 13, checked as well.
    EXPECT_EQ(text.size() >= 19 ? text.substr(4, 1) + text.substr(7, 1) + text.substr(10, 1) + text.substr(13, 1)
                                : std::string(),
              "--T:")
        << text;
    const std::size_t served = app.PackDownloads().size();
    // One request for each of the three installed packs, so none was fetched twice.
    EXPECT_EQ(served, 3u);

    ASSERT_EQ(RunGame(data.Arguments("--seconds 10 --services-url " + app.url())).exitCode, 0);
    EXPECT_EQ(app.PackDownloads().size(), served) << "the second run downloads nothing";
}

// With "hd_assets" stalled by the app's test settings, the transfer times out into the error dialog; its right
// button gives the pack up, and the consent leads to the menu without it.
TEST(StartupRun, AStalledHdPackIsGivenUpAtTheDialogAndTheMenuRunsWithoutIt)
{
    DataFolder services;
    // The transfer stops before its first byte and stays stopped for 600 s, against a run of 30 s,
    // so the pack cannot arrive late and hide the time-out.
    ServicesApp app(services.path, R"({"packs": {"hd_assets": {"stall_after_bytes": 0, "stall_seconds": 600}}})");
    ASSERT_GT(app.port(), 0);
    DataFolder data;
    data.RateDeviceHD();
    // The packs are fetched before the consent, so the popup can only be accepted once the dialog
    // is dismissed. The tap at 14 s leaves the transfer time to time out, and the accept follows 2
    // s later.
    data.WriteScript("14 tap DownloadRightButton\n16 tap CoppaAcceptButton\n");
    const GameRun run =
        RunGame(data.Arguments("--seconds 30 --services-url " + app.url() + " --script " + data.ScriptPath()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Shows that both taps found their buttons, as a failed tap would leave the exit code at 0.
    EXPECT_EQ(data.Log().find("[Error] Script"), std::string::npos) << data.Log();
    EXPECT_EQ(CountText(data.Log(), "Main menu runs"), 1u);
    EXPECT_FALSE(std::filesystem::exists(data.path / "packs" / "hd_assets"));
    // Giving the pack up ends the loader's work like a finished download does: it reports ready,
    // and the services after the consent follow.
    EXPECT_TRUE(InOrder(data.Breadcrumbs(), {"DeliveryLoader Google_DownloadBundleRoutine ErrorHandling hd_assets",
                                             "InitializationController DeliveryLoader ready", "InitPostCoppaServices"}));
}
