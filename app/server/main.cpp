// The dedicated online server: the headless engine ticking every 0.02 s of wall time, the match's networked
// objects, a health endpoint and the hosting lifecycle. SIGINT and SIGTERM end it cleanly: every peer is told
// "server shutting down", and the exit code is 0.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "DedicatedServer.h"
#include "QuitSignals.h"
#include "ServerOptions.h"
#include "platform/engine.h"

namespace {
// Waits out the rest of a tick's wall time; a late tick starts the next at once.
class DedicatedServerPacing {
public:
    void BeforeTick()
    {
        const auto now = std::chrono::steady_clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        next = std::max(next, now) + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(DedicatedServer::kTickSeconds));
    }

private:
    std::chrono::steady_clock::time_point next{};
};
}  // namespace

int main(int argc, char** argv)
{
    const ServerOptionsResult parsed = ParseServerOptions({argv + 1, argv + argc});
    if (!parsed.options) {
        std::fprintf(stderr, "torvane_server: %s\n%s", parsed.error.c_str(), ServerUsageText().c_str());
        return 2;
    }
    const ServerOptions& options = *parsed.options;
    if (options.showHelp) {
        std::fputs(ServerUsageText().c_str(), stdout);
        return 0;
    }
    const QuitSignals quitSignals;
    EngineSettings settings;
    settings.dataDir = options.dataDir.empty() ? "." : options.dataDir;
    settings.logFileName = "server.log";
    settings.fixedDeltaTime = DedicatedServer::kTickSeconds;
    Engine engine(settings);
    DedicatedServer server(engine, options);
    if (const std::string error = server.Start(); !error.empty()) {
        std::fprintf(stderr, "torvane_server: %s\n", error.c_str());
        return 1;
    }
    std::printf("listening on %s:%d\n", options.bind.c_str(), server.port());
    if (options.healthPort >= 0) std::printf("health on 127.0.0.1:%d\n", server.healthPort());
    std::fflush(stdout);
    DedicatedServerPacing pacing;
    while (QuitSignals::received() == 0) {
        pacing.BeforeTick();
        engine.Frame(DedicatedServer::kTickSeconds);
        server.Tick();
    }
    engine.log().Info(std::string("stopping on ") + QuitSignals::Name(QuitSignals::received()));
    server.Stop();
    return 0;
}
