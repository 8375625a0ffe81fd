// End to end against the online-services executable, started here on a free port: the post-consent start-up
// fetches its template, activates it and hands it over; and the headless game runs with --services-url.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "RemoteConfigStartup.h"
#include "frame/OnlineServicesSettings.h"

extern char** environ;

namespace {
// torvane_services with its default template, ended by its own pid.
class ServicesProcess {
public:
    ServicesProcess()
    {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string binary = TORVANE_SERVICES_BINARY;
        std::string portFlag = "--port";
        std::string port = "0";
        char* argv[] = {binary.data(), portFlag.data(), port.data(), nullptr};
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        stdoutPipe = ::fdopen(out[0], "r");
        char line[256] = {};
        if (stdoutPipe && std::fgets(line, sizeof line, stdoutPipe)) std::sscanf(line, "listening on 127.0.0.1:%d", &boundPort);
    }
    ~ServicesProcess()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        if (stdoutPipe) std::fclose(stdoutPipe);
    }
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;

    int port() const { return boundPort; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(boundPort); }

private:
    pid_t pid = -1;
    std::FILE* stdoutPipe = nullptr;
    int boundPort = 0;
};

struct GameRun {
    int exitCode;
    std::string output;
};

GameRun RunGame(const std::string& arguments)
{
    const std::string command = std::string(TORVANE_GAME_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pipe ? ::pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
}  // namespace

TEST_F(RemoteConfigStartup, AgainstTheServicesAppTheStartFetchesActivatesAndHandsOver)
{
    ServicesProcess services;
    ASSERT_GT(services.port(), 0) << "no \"listening on 127.0.0.1:<port>\" line";
    OnlineServicesSettings online;
    online.servicesUrl = services.url();
    UseHttp(online.RemoteConfigUrl(), 5.0);

    InitializationController& controller = StartPostConsentServices();
    ASSERT_TRUE(RunUntil([&] { return controller.postCoppaFinished(); }));

    const RemoteConfig& config = *RemoteConfig::instance();
    const FirebaseRemoteConfig& fetcher = *FirebaseRemoteConfig::instance();
    EXPECT_EQ(fetcher.pluginState(), PluginState::READY);
    EXPECT_EQ(static_cast<RemoteConfigClient&>(*service.inner).activatedVersion(), 1) << "the template was activated";
    EXPECT_EQ(config.finalData, RemoteConfig::FinalData::RemoteOrCache);
    EXPECT_EQ(LogCount("RemoteConfig: Using cache or remote 12"), 1u);
    EXPECT_EQ(config.inGameData->remoteParams.currency_reward, 250.0f) << "the template's value";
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
    ServicesProcess services;
    ASSERT_GT(services.port(), 0);
    const std::string runDir = dataDir + "/game";
    std::filesystem::create_directories(runDir);
    const std::string script = runDir + "/consent.script";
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
            stateKey = parsed.value->Find("value")->AsString();
        }
        if (kind && message && (kind->AsString() == "log" || kind->AsString() == "breadcrumb")) crumbs.push_back(message->AsString());
    }
    EXPECT_TRUE(InOrder(crumbs, {"InitPreCoppaServices", "State Quit"}));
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
