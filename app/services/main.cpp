// The local online-services app: the services the game reaches over HTTP on this machine. It answers until it
// gets SIGINT or SIGTERM.
#include <csignal>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "AdsService.h"
#include "AllocationService.h"
#include "AnalyticsCollectorService.h"
#include "CountryService.h"
#include "GameServerFleet.h"
#include "GamesService.h"
#include "PackService.h"
#include "PurchaseVerifyService.h"
#include "PushService.h"
#include "RegionService.h"
#include "RemoteConfigTemplateService.h"
#include "ServicesOptions.h"
#include "ServicesServer.h"
#include "ServicesSettings.h"
#include "SignInService.h"
#include "TicketService.h"
#include "TimeService.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/password_hash.h"

#ifndef TORVANE_ASSETS_DIR
// Relative fallback for a build that does not define the macro: the template is then looked up
// from the working directory.
#define TORVANE_ASSETS_DIR "assets"
#endif
#ifndef TORVANE_SERVER_BINARY
#define TORVANE_SERVER_BINARY "torvane_server"
#endif
#ifndef TORVANE_PACKS_DIR
#define TORVANE_PACKS_DIR "packs"
#endif

namespace {
void LogLine(const std::string& line)
{
    std::fprintf(stderr, "torvane_services: %s\n", line.c_str());
}

// Reads one line from standard input, up to a newline or end of input. Only the hash goes to
// standard output; an error goes to standard error with exit code 2.
int PrintPasswordHash()
{
    std::string password;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) password.push_back(static_cast<char>(c));
    // A line ending in CR LF leaves the CR behind, which would otherwise be hashed as part of the
    // password.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    const PasswordHashResult hash = HashPassword(password);
    if (!hash.ok()) {
        LogLine(hash.error);
        return 2;
    }
    std::printf("%s\n", hash.value.c_str());
    return 0;
}

// Waits for SIGINT or SIGTERM, doing the online services' rounds (allocations, child servers) meanwhile.
int RunUntilStopSignal(const std::function<void()>& round)
{
    // The same two signals must already be blocked by the caller, or their default action would
    // end the process instead of being picked up here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    const timespec pause{0, 100'000'000};
    while (true) {
        // Waits at most 100 ms. A timeout or an interrupted wait returns -1, which leads to a
        // round, so rounds come roughly ten times a second plus their own running time.
        const int received = sigtimedwait(&stopSignals, nullptr, &pause);
        if (received > 0) return received;
        round();
    }
}

// Called in every round, so the limit is looked up afresh each time; a missing or non-numeric
// value gives 60 seconds.
double OnlineIdleSeconds(const ServicesSettings& settings)
{
    const JsonValue section = settings.Section("online");
    const JsonValue* idle = section.Find("idle_seconds");
    return idle && idle->IsNumber() ? idle->AsDouble() : 60.0;
}

// A missing, non-string or empty setting falls back to this app's own allocation route, so the
// port passed in must be the one the server really listens on.
std::string OnlineAllocationUrl(const ServicesSettings& settings, int port)
{
    const JsonValue section = settings.Section("online");
    const JsonValue* url = section.Find("allocation_url");
    if (url && url->type() == JsonValue::Type::String && !url->AsString().empty()) return url->AsString();
    return "http://127.0.0.1:" + std::to_string(port) + AllocationService::kPath;
}
}  // namespace

int main(int argc, char** argv)
{
    const ServicesOptionsResult parsed = ParseServicesOptions({argv + 1, argv + argc});
    if (!parsed.options) {
        std::fprintf(stderr, "torvane_services: %s\n%s", parsed.error.c_str(), ServicesUsageText().c_str());
        return 2;
    }
    const ServicesOptions& options = *parsed.options;
    if (options.showHelp) {
        std::fputs(ServicesUsageText().c_str(), stdout);
        return 0;
    }
    if (options.hashPassword) return PrintPasswordHash();

    // Blocked before the server's threads start, so that every thread leaves the stop signals to sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const std::string templateFile = options.configFile.empty()
                                         ? std::string(TORVANE_ASSETS_DIR) + "/services/remote_config_template.json"
                                         : options.configFile;
    RemoteConfigTemplateService remoteConfig(templateFile, LogLine);
    const std::string problem = remoteConfig.Reload();
    if (!problem.empty()) LogLine("starting without a template; requests get 503 until the file is fixed");

    if (!options.dataDir.empty()) {
        if (const FileResult made = Files::CreateDirectory(options.dataDir); !made) {
            LogLine(made.error);
            return 1;
        }
    }
    // Shared by every service that reads test settings; each takes its own section.
    const ServicesSettings settings(options.settingsFile, LogLine);

    // Handlers keep pointers to their services, as TimeService does with its captured this. The
    // services are therefore locals declared ahead of the server, which makes them outlive it.
    ServiceRoutes routes;
    remoteConfig.Register(routes);
    TimeService time(&DateTime::UtcNow, &settings);
    time.Register(routes);
    AnalyticsCollectorService analytics(options.dataDir);
    analytics.Register(routes);
    CountryService country(settings);
    country.Register(routes);
    PackService packs(options.packsDir.empty() ? std::string(TORVANE_PACKS_DIR) : options.packsDir, settings);
    packs.Register(routes);
    PurchaseVerifyService purchases(&settings);
    purchases.Register(routes);
    // The queue and the log come before the client built on them, since locals are destroyed in
    // reverse order. The same holds for signIn, fleet and http, to which tickets keeps references.
    Logger log;
    MainThreadQueue mainThread;
    HttpClient http(mainThread, log, 2);
    GameServerFleet fleet(options.serverBinary.empty() ? std::string(TORVANE_SERVER_BINARY) : options.serverBinary,
                          options.dataDir, LogLine);
    SignInService signIn(settings);
    signIn.Register(routes);
    RegionService regions(settings, signIn);
    regions.Register(routes);
    TicketService tickets(settings, signIn, fleet, http);
    tickets.Register(routes);
    AllocationService allocation(settings, fleet);
    allocation.Register(routes);
    GamesService games(options.dataDir, settings, LogLine);
    games.Register(routes);
    AdsService ads(settings, LogLine);
    ads.Register(routes);
    PushService push(settings);
    push.Register(routes);
    // The route table is moved away here, so every Register call has to come earlier.
    ServicesServer server(std::move(routes), {}, LogLine);
    if (const std::string error = server.Start(options.port); !error.empty()) {
        LogLine(error);
        return 1;
    }
    // Both addresses need the bound port, which is known only after Start: with port 0 requested,
    // the system picks one.
    fleet.SetLifecycleBase("http://127.0.0.1:" + std::to_string(server.port()) + "/sdk");
    tickets.SetAllocationUrl(OnlineAllocationUrl(settings, server.port()));
    std::printf("listening on %s:%d\n", ServicesServer::kHost, server.port());
    // Standard output is fully buffered when it is a pipe, so without the flush a parent process
    // waiting for this line would not see it.
    std::fflush(stdout);
    const int signal = RunUntilStopSignal([&] {
        // Draining first lets finished HTTP replies update their tickets before Housekeep looks
        // for tickets with no request under way.
        mainThread.Drain();
        tickets.Housekeep();
        fleet.Housekeep(OnlineIdleSeconds(settings));
    });
    LogLine("stopping on signal " + std::to_string(signal));
    // Stopped explicitly while all the services its handlers use still exist.
    server.Stop();
    return 0;
}
