// Asset-pack delivery costs. Targets: a 200 MB on-demand pack from the services app on loopback, request to
// installed, at least 150 MB/s with at most 2.5 CPU-s per GB in the game process, and the main thread under
// 0.1 ms a frame meanwhile; the pack's first load in a process (every file checked against the manifest) under
// 0.8 s; a loaded pack's LoadAssetBundle, and reading an asset out of the loaded pack, under 1 µs. The services
// app runs as its own process, so the CPU figures are the game's alone.
#include <benchmark/benchmark.h>

#include <archive.h>
#include <archive_entry.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "frame/DeliveryLoader.h"
#include "frame/assetpacks/AssetBundle.h"
#include "platform/asset_packs.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_thread.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kPackBenchFiles = 8;

class PackBenchAsset : public Asset {};
constexpr double kPackBenchFrameSeconds = 1.0 / 60.0;

double ProcessCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A pack of `megabytes` MB in a few files of varied bytes, its archive in `served`, and its manifest entry.
AssetPackManifestEntry MakeBenchPack(const std::string& served, std::size_t megabytes)
{
    AssetPackManifestEntry pack{.name = "hd_assets", .deliveryMode = AssetDeliveryMode::OnDemand};
    const std::string archive = served + "/hd_assets.pack";
    ::archive* writer = archive_write_new();
    archive_write_set_format_pax_restricted(writer);
    archive_write_open_filename(writer, archive.c_str());
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    const std::size_t fileBytes = megabytes * 1024 * 1024 / kPackBenchFiles;
    std::string data(fileBytes, '\0');
    for (std::size_t f = 0; f < kPackBenchFiles; ++f) {
        for (std::size_t i = 0; i + 8 <= data.size(); i += 8) {
            state ^= state << 13, state ^= state >> 7, state ^= state << 17;
            std::memcpy(data.data() + i, &state, 8);
        }
        const std::string path = "textures/T_" + std::to_string(f) + ".bin";
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, path.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(data.size()));
        archive_write_header(writer, entry);
        archive_write_data(writer, data.data(), data.size());
        archive_entry_free(entry);
        pack.files.push_back({path, Sha256Hex(AsByteView(data)), data.size()});
    }
    archive_write_close(writer);
    archive_write_free(writer);
    FileStreamOpen opened = FileStream::Open(archive, FileMode::Open, FileAccess::Read);
    Sha256Stream hash;
    std::vector<std::uint8_t> buffer(1 << 20);
    for (FileStream stream = std::move(*opened.value);;) {
        const FileCount got = stream.Read(buffer);
        if (got.value == 0) break;
        hash.Update(ByteView(buffer.data(), got.value));
    }
    pack.archiveSize = hash.byteCount();
    pack.archiveSha256 = hash.FinishHex();
    return pack;
}

// The services app serving `served`, started for the bench and ended by its own pid.
struct BenchServices {
    explicit BenchServices(const std::string& served)
    {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string binary = TORVANE_SERVICES_BINARY, portFlag = "--port", port = "0", packsFlag = "--packs-dir",
                    packs = served;
        char* argv[] = {binary.data(), portFlag.data(), port.data(), packsFlag.data(), packs.data(), nullptr};
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::FILE* lines = ::fdopen(out[0], "r");
        char line[256] = {};
        if (lines && std::fgets(line, sizeof line, lines)) {
            const std::string text = line;
            url = "http://" + text.substr(text.find("127.0.0.1"), text.find_last_not_of("\r\n") + 1 - text.find("127.0.0.1"));
        }
        if (lines) std::fclose(lines);
    }
    ~BenchServices()
    {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    pid_t pid = -1;
    std::string url;
};

struct BenchPackStore {
    MainThreadQueue mainThread;
    Logger log;
    HttpClient http{mainThread, log};
    std::unique_ptr<AssetPackStore> store;

    BenchPackStore(const std::string& root, const AssetPackManifestEntry& pack, const std::string& url)
    {
        log.SetHandler(nullptr);
        LocalAssetPackStoreSettings settings{.packsFolder = root + "/app"};
        settings.manifest.packs.push_back(pack);
        settings.installFolder = root + "/D/packs";
        settings.servicesUrl = url;
        settings.http = &http;
        store = MakeLocalAssetPackStore(mainThread, log, std::move(settings));
    }
};

void BM_PackDownloadFromServices(benchmark::State& state)
{
    const auto megabytes = static_cast<std::size_t>(state.range(0));
    const std::string root = (fs::temp_directory_path() / ("torvane-pack-bench-" + std::to_string(::getpid()))).string();
    fs::create_directories(root + "/served");
    const AssetPackManifestEntry pack = MakeBenchPack(root + "/served", megabytes);
    BenchServices services(root + "/served");
    if (services.url.empty()) {
        state.SkipWithError("the services app did not start");
        fs::remove_all(root);
        return;
    }
    double transferSeconds = 0, cpuSeconds = 0, worstFrameMs = 0, frameMsSum = 0, firstLoadSeconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(root + "/D");
        state.ResumeTiming();
        {
            BenchPackStore downloading(root, pack, services.url);
            const double cpuStart = ProcessCpuSeconds();
            const Clock::time_point start = Clock::now();
            const auto request = downloading.store->Retrieve(pack.name);
            Clock::time_point nextFrame = start;
            // Frames at 60 a second until the pack is installed: the main thread's share is the drain. The frame
            // whose drain takes the finished transfer loads the pack as well: the transfer ends at its start.
            for (;;) {
                std::this_thread::sleep_until(nextFrame);
                nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kPackBenchFrameSeconds));
                const double cpuBefore = ProcessCpuSeconds();
                const Clock::time_point frameStart = Clock::now();
                downloading.mainThread.Drain();
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
                if (request->isDone) {
                    transferSeconds += std::chrono::duration<double>(frameStart - start).count();
                    cpuSeconds += cpuBefore - cpuStart;
                    break;
                }
                worstFrameMs = std::max(worstFrameMs, ms);
                frameMsSum += ms;
                ++frames;
            }
            while (!request->isDone) downloading.mainThread.Drain();
            if (request->status != AssetPackStatus::Loaded) state.SkipWithError(("download failed: " + request->error).c_str());
        }
        BenchPackStore reopened(root, pack, services.url);
        const Clock::time_point loadStart = Clock::now();
        const auto load = reopened.store->Retrieve(pack.name);
        while (!load->isDone) reopened.mainThread.Drain();
        firstLoadSeconds += std::chrono::duration<double>(Clock::now() - loadStart).count();
        if (load->status != AssetPackStatus::Loaded) state.SkipWithError("the installed pack does not load");
    }
    const double runs = static_cast<double>(state.iterations());
    const double megabytesMoved = static_cast<double>(pack.archiveSize) / (1024.0 * 1024.0) * runs;
    state.counters["MB/s"] = megabytesMoved / transferSeconds;
    state.counters["CPU-s/GB"] = cpuSeconds / (megabytesMoved / 1024.0);
    state.counters["main_ms/frame_mean"] = frames ? frameMsSum / static_cast<double>(frames) : 0.0;
    state.counters["main_ms/frame_worst"] = worstFrameMs;
    state.counters["first_load_s"] = firstLoadSeconds / runs;
    fs::remove_all(root);
}
BENCHMARK(BM_PackDownloadFromServices)->Arg(200)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A request for a pack already in the loaded table answers inside the call.
void BM_LoadAssetBundleOfALoadedPack(benchmark::State& state)
{
    auto bundle = std::make_shared<AssetBundle>("hd_assets");
    bundle->AddAsset("MT_road", std::make_shared<PackBenchAsset>());
    DeliveryLoader::loadedBundles["hd_assets"] = bundle;
    int answered = 0;
    for (auto _ : state) {
        DeliveryLoader::LoadAssetBundle("hd_assets", [&answered](const std::shared_ptr<AssetBundle>&) { ++answered; }, {}, false);
        benchmark::DoNotOptimize(answered);
    }
    DeliveryLoader::loadedBundles.clear();
}
BENCHMARK(BM_LoadAssetBundleOfALoadedPack);

// What a reference does once its pack is loaded: the pack out of the table, the asset out of the pack.
void BM_AssetOutOfALoadedPack(benchmark::State& state)
{
    auto bundle = std::make_shared<AssetBundle>("hd_assets");
    for (int i = 0; i < 200; ++i) bundle->AddAsset("MT_material_" + std::to_string(i), std::make_shared<PackBenchAsset>());
    DeliveryLoader::loadedBundles["hd_assets"] = bundle;
    for (auto _ : state) {
        const auto found = DeliveryLoader::loadedBundles.find("hd_assets");
        benchmark::DoNotOptimize(found->second->LoadAsset<Asset>("MT_material_117"));
    }
    DeliveryLoader::loadedBundles.clear();
}
BENCHMARK(BM_AssetOutOfALoadedPack);
}  // namespace

BENCHMARK_MAIN();
