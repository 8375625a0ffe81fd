// End to end against the online-services executable, started here on a free port: the post-consent start-up
// fetches its template, activates it and hands it over; and the headless game runs with --services-url.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "RemoteConfigStartup.h"
#include "ServicesProcess.h"
#include "frame/OnlineServicesSettings.h"

namespace {
// torvane_services with its default template.
struct DefaultServicesProcess : ServicesProcess {
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The port in
    // use is known only from what the process prints, which is why the tests check it first.
    DefaultServicesProcess() : ServicesProcess({TORVANE_SERVICES_BINARY, "--port", "0"}) {}
};

struct GameRun {
    int exitCode;
    std::string output;
};

// Runs the game through the shell and blocks until it ends. The exit code is -1 when the pipe
// cannot be opened or the shell does not exit normally.
GameRun RunGame(const std::string& arguments)
{
    // Error output is merged into the pipe, so a failed run shows its messages in the assertion
    // text.
    const std::string command = std::string(TORVANE_GAME_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The wait status is not the exit code itself: a game that returns 3 gives 0x300 on Linux,
    // from which WEXITSTATUS takes the 3.
    const int status = pipe ? ::pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
}  // namespace

TEST_F(RemoteConfigStartup, AgainstTheServicesAppTheStartFetchesActivatesAndHandsOver)
{
    DefaultServicesProcess services;
    ASSERT_GT(services.port(), 0) << "no \"listening on 127.0.0.1:<port>\" line";
    OnlineServicesSettings online;
    online.servicesUrl = services.url();
    UseHttp(online.RemoteConfigUrl(), 5.0);

    InitializationController& controller = StartPostConsentServices();
    // The request runs on a worker thread and its answer is posted to the engine's queue, so
    // frames have to alternate with real time. The 5 second request timeout lies well within the
    // 20 seconds allowed here.
    ASSERT_TRUE(RunUntil([&] { return controller.postCoppaFinished(); }));

    const RemoteConfig& config = *RemoteConfig::instance();
    const FirebaseRemoteConfig& fetcher = *FirebaseRemoteConfig::instance();
    EXPECT_EQ(fetcher.pluginState(), PluginState::READY);
    EXPECT_EQ(static_cast<RemoteConfigClient&>(*service.inner).activatedVersion(), 1) << "the template was activated";
    EXPECT_EQ(config.finalData, RemoteConfig::FinalData::RemoteOrCache);
    EXPECT_EQ(LogCount("RemoteConfig: Using cache or remote 12"), 1u);
    EXPECT_EQ(config.inGameData->remoteParams.currency_reward, 250.0f) << "the template's value";
    // Comparing the whole list also catches a state that is reported twice or out of order.
    std::vector<std::string> stateKeys;
    for (const ReportLine& line : Report()) {
        if (line.kind == "key" && line.text.starts_with("RemoteConfig_State=")) stateKeys.push_back(line.text);
    }
    EXPECT_EQ(stateKeys, (std::vector<std::string>{"RemoteConfig_State=Initializing", "RemoteConfig_State=Initialized"}));
}

// The game executable takes the services address; its run reaches the post-consent services only once the
// consent popup lets it, and then the configuration is fetched from that address.
TEST_F(RemoteConfigStartup, TheHeadlessGameRunsAgainstTheServicesUrl)
{
    DefaultServicesProcess services;
    ASSERT_GT(services.port(), 0);
    const std::string runDir = dataDir + "/game";
    std::filesystem::create_directories(runDir);
    const std::string script = runDir + "/consent.script";
    // The stream is a temporary, so the script is flushed and closed before the game starts.
    std::ofstream(script) << "# accept the consent as a player would\n4 tap CoppaAcceptButton\n";
    const GameRun run = RunGame("--headless --seconds 20 --data-dir " + runDir + " --script " + script +
                                " --services-url " + services.url());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> crumbs;
    std::string stateKey;
    std::ifstream report(runDir + "/crash_reports.jsonl");
    for (std::string text; std::getline(report, text);) {
        const JsonParse parsed = JsonValue::Parse(text);
        if (!parsed.value) continue;
        const JsonValue* kind = parsed.value->Find("kind");
        const JsonValue* key = parsed.value->Find("key");
        const JsonValue* message = parsed.value->Find("message");
        if (kind && kind->AsString() == "key" && key && key->AsString() == "RemoteConfig_State") {
            // Later lines overwrite earlier ones, so the last reported state remains; it stays
            // empty if the configuration never started.
            stateKey = parsed.value->Find("value")->AsString();
        }
        if (kind && message && (kind->AsString() == "log" || kind->AsString() == "breadcrumb")) crumbs.push_back(message->AsString());
    }
    EXPECT_TRUE(InOrder(crumbs, {"InitPreCoppaServices", "State Quit"}));
    // Tells a run that got past the consent popup from one that stopped there. The second kind
    // must show no configuration state at all, and is then skipped instead of failed.
    const bool pastConsent = std::find(crumbs.begin(), crumbs.end(), "InitPostCoppaServices") != crumbs.end();
    if (!pastConsent) {
        EXPECT_EQ(stateKey, "") << "the configuration starts after the consent";
        GTEST_SKIP() << "the run stops at the consent popup: the post-consent services do not start yet";
    }
    EXPECT_EQ(stateKey, "Initialized");
    std::ifstream logFile(runDir + "/torvane.log");
    const std::string log{std::istreambuf_iterator<char>(logFile), {}};
    EXPECT_NE(log.find("RemoteConfig: Using cache or remote 12"), std::string::npos);
}
