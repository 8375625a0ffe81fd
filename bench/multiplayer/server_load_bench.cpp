// The dedicated server under synthetic players on 127.0.0.1, each streaming its car at the game's rates (a state
// message every 0.2 s, a full pose every 2 s) and polling every 20 ms. Targets: ServerLoad/20, 20 players for 30 s,
// with the server under 5 % of one core (cpu_share), its 50 Hz tick's 99th percentile under 2 ms (tick_p99_ms, as
// its /healthz reports it), and per client at most 10 KB/s down and 1 KB/s up (down_kBps, up_kBps).
// PlayersPerServer: the largest of 20, 40, 80 and 160 players (the room lifted to fit) whose tick p99 stays under
// 10 ms (largest_under_10ms), with each size's p99 as a counter. The server runs as its own process.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "SyntheticDriver.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {
using Clock = std::chrono::steady_clock;

struct LoadResult {
    double cpuShare = 0;
    double tickP99Ms = 0;
    double downKBps = 0;
    double upKBps = 0;
    std::size_t streaming = 0;   // clients that saw every other car
};

double ServerLoadSeconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double ServerLoadTickP99(int healthPort)
{
    httplib::Client client("127.0.0.1", healthPort);
    client.set_connection_timeout(2);
    client.set_read_timeout(2);
    const auto reply = client.Get("/healthz");
    if (!reply) return -1;
    const JsonParse parsed = JsonValue::Parse(reply->body);
    const JsonValue* p99 = parsed.value ? parsed.value->Find("tick_ms_p99") : nullptr;
    return p99 ? p99->AsDouble() : -1;
}

LoadResult RunLoad(std::size_t players, double seconds)
{
    const std::string folder = std::filesystem::temp_directory_path() / ("server_load_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ServerProcess server(TORVANE_SERVER_BINARY, folder, {"--max-players", std::to_string(players)});
    Logger log;
    log.SetHandler(nullptr);
    std::vector<std::unique_ptr<SyntheticDriver>> drivers;
    for (std::size_t i = 0; i < players; ++i) {
        drivers.push_back(std::make_unique<SyntheticDriver>(log, "bench-" + std::to_string(i)));
        drivers.back()->Connect(server.port());
    }
    const auto start = Clock::now();
    // Everyone in, and streaming, before the measured part.
    while (ServerLoadSeconds(start) < 10) {
        for (auto& driver : drivers) driver->Step(ServerLoadSeconds(start));
        bool all = true;
        for (auto& driver : drivers) all = all && driver->OwnCar() != nullptr;
        if (all) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::vector<NetObjects::Traffic> before;
    for (auto& driver : drivers) {
        driver->ForgetOthers();
        before.push_back(driver->layer.traffic());
    }
    const double cpuBefore = server.CpuSeconds();
    const auto measured = Clock::now();
    while (ServerLoadSeconds(measured) < seconds) {
        const double now = ServerLoadSeconds(start);
        for (auto& driver : drivers) driver->Step(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double elapsed = ServerLoadSeconds(measured);
    LoadResult result;
    result.cpuShare = (server.CpuSeconds() - cpuBefore) / elapsed;
    result.tickP99Ms = ServerLoadTickP99(server.health());
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        const NetObjects::Traffic after = drivers[i]->layer.traffic();
        result.downKBps += static_cast<double>(after.bytesReceived - before[i].bytesReceived) / elapsed / 1000.0;
        result.upKBps += static_cast<double>(after.bytesSent - before[i].bytesSent) / elapsed / 1000.0;
        result.streaming += drivers[i]->OthersStreaming() + 1 == players;
    }
    result.downKBps /= static_cast<double>(players);
    result.upKBps /= static_cast<double>(players);
    drivers.clear();
    server.Stop();
    std::filesystem::remove_all(folder);
    return result;
}

void ServerLoad(benchmark::State& state)
{
    const auto players = static_cast<std::size_t>(state.range(0));
    LoadResult result;
    for (auto _ : state) result = RunLoad(players, static_cast<double>(state.range(1)));
    state.counters["cpu_share"] = result.cpuShare;
    state.counters["tick_p99_ms"] = result.tickP99Ms;
    state.counters["down_kBps"] = result.downKBps;
    state.counters["up_kBps"] = result.upKBps;
    state.counters["streaming_clients"] = static_cast<double>(result.streaming);
    if (result.tickP99Ms < 0) state.SkipWithError("the server's health endpoint did not answer");
}
BENCHMARK(ServerLoad)->ArgNames({"players", "seconds"})->Args({20, 30})->Args({20, 2})->Iterations(1)->Unit(benchmark::kSecond);

void PlayersPerServer(benchmark::State& state)
{
    double largest = 0;
    for (auto _ : state) {
        for (const std::size_t players : {20, 40, 80, 160}) {
            const LoadResult result = RunLoad(players, static_cast<double>(state.range(0)));
            state.counters["tick_p99_ms_" + std::to_string(players)] = result.tickP99Ms;
            if (result.tickP99Ms >= 0 && result.tickP99Ms < 10) largest = static_cast<double>(players);
        }
    }
    state.counters["largest_under_10ms"] = largest;
}
BENCHMARK(PlayersPerServer)->ArgNames({"seconds"})->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
