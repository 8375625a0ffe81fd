/*
 * Decides at start-up whether the device still needs a benchmark, then hands over to the game.
 * Start either forces a profile or recovers the stored rating; a rated device goes straight to
 * LoadGame, others through RunBenchmark and its result event. Both paths end in LoadGame, which
 * creates the persistent object and destroys this one.
 */
#include "frame/BenchmarkInitalizer.h"

#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "frame/TextForms.h"
#include "platform/prefs.h"
#include "platform/rendering.h"
#include "world/quality/SavePerfomanceProfiles.h"
#include "world/quality/SilentBenchManager.h"

void BenchmarkInitalizer::Start()
{
    ManagerErrors::BreadcrumbMessage("BenchmarkInitalizer Start");
    // forceBenchmark wins over forceProfile: with both set, the stored data is recovered and the
    // benchmark runs anyway.
    if (forceProfile && !forceBenchmark) {
        ForceProfile();
    } else {
        SilentBenchManager::RecoverData();
    }
    // Must be read after the branch above, since recovering the data or forcing a profile can
    // settle the state.
    const bool rated = SilentBenchManager::benchmarkState == 1 || SilentBenchManager::benchmarkState == 2;
    if (rated && !forceBenchmark) {
        ManagerErrors::BreadcrumbMessage("BenchmarkInitalizer Benchmark already done");
        LoadGame();
        return;
    }
    RunBenchmark();
}

void BenchmarkInitalizer::OnDisable()
{
    // Drops the subscription when the component goes away before a result has arrived, so the
    // static event keeps no handler to it.
    SilentBenchManager::BenchResult.Remove(this, &BenchmarkInitalizer::OnBenchmarkFinished);
}

void BenchmarkInitalizer::ForceProfile()
{
    const int profile = static_cast<int>(forcedProfile);
    // Profiles numbered below 2 share the SD setup and the others the HD one; the exact number is
    // what gets stored below.
    if (profile < 2) {
        SilentBenchManager::ForceSD();
    } else {
        SilentBenchManager::ForceHD();
    }
    Prefs* prefs = GameHost::prefs();
    if (!prefs) return;
    prefs->SetInt(SavePerfomanceProfiles::kGraphicProfileKey, profile);
    prefs->SetInt(SavePerfomanceProfiles::kGraphicStateKey, 1);
}

void BenchmarkInitalizer::RunBenchmark()
{
    SavePerfomanceProfiles::RemoveSaveProfile();
    // Unsynchronised frames, so the passes measure the device and not the display's refresh.
    if (RenderWorld* world = RenderWorld::Of(engine())) world->quality().vSyncCount = 0;
    engine().SetTargetFrameRate(kBenchmarkFrameRate);
    // Removing first keeps a single subscription even if this runs twice; otherwise one result
    // could call LoadGame twice.
    SilentBenchManager::BenchResult.Remove(this, &BenchmarkInitalizer::OnBenchmarkFinished);
    // Subscribed before StartBenchmark so that no result can be missed.
    SilentBenchManager::BenchResult.Add(this, &BenchmarkInitalizer::OnBenchmarkFinished);
    ManagerErrors::BreadcrumbMessage("BenchmarkInitalizer StartBenchmark");
    benchmark = engine().Instantiate(benchmarkPrefab, {.position = kBenchmarkPosition, .rotation = Quaternion::identity()});
    SilentBenchManager::StartBenchmark();
}

void BenchmarkInitalizer::OnBenchmarkFinished(float cpu, float gpu, bool passed)
{
    ManagerErrors::BreadcrumbMessage("BenchmarkInitalizer OnBenchmarkFinished CPU: " + DefaultFloatText(cpu) +
                                     " GPU: " + DefaultFloatText(gpu) + " Passed: " + BoolText(passed));
    SilentBenchManager::BenchResult.Remove(this, &BenchmarkInitalizer::OnBenchmarkFinished);
    if (benchmark) engine().Destroy(*benchmark);
    // The game loads whether or not the benchmark passed; the flag goes only into the breadcrumb.
    LoadGame();
}

void BenchmarkInitalizer::LoadGame()
{
    if (!PreStartPersistent.empty()) {
        const int cpu = Mathf::FloorToInt(SilentBenchManager::cpuAverage);
        const int gpu = Mathf::FloorToInt(SilentBenchManager::gpuAverage);
        ManagerErrors::BreadcrumbMessage("BenchmarkInitalizer LoadGame " + std::to_string(cpu) + " " + std::to_string(gpu));
        ManagerErrors::SetCustomKey("Bench", "CPU : " + std::to_string(cpu) + " GPU : " + std::to_string(gpu));
        engine().Instantiate(PreStartPersistent);
    }
    engine().Destroy(gameObject());
}
