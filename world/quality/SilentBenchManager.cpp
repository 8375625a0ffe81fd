/*
 * Measures the device in two timed passes and turns the result into a rating that is kept in
 * static state. RecoverData loads or resets the rating and StartBenchmark starts the routine on
 * the current rig. Benchmark builds each pass's objects, opens and closes a sampling window, and
 * receives the average through an event handler. Rate then stores the verdict and raises
 * BenchResult. A device without HD support skips both passes, but raises the same event.
 */
#include "world/quality/SilentBenchManager.h"

#include <cmath>

#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "frame/TextForms.h"
#include "frame/TimeDataInfo.h"
#include "platform/prefs.h"
#include "platform/rendering.h"
#include "world/quality/FPSMeasurement.h"

namespace {
constexpr float kNotRated = -10.0f;
constexpr float kRatedWithoutRunning = -100.0f;

// Each name other than these two counts as desktop, an empty one included.
bool IsDesktopPlatform(const std::string& platformName)
{
    return platformName != "Android" && platformName != "IPhonePlayer";
}
}  // namespace

// The score is left alone; RecoverData works it out again afterwards, as -10 + -10 = -20 for an
// unrated device.
void SilentBenchManager::ResetRating()
{
    benchmarkState = 0;
    benchmarkRecomendedProfile = -1;
    cpuAverage = kNotRated;
    gpuAverage = kNotRated;
}

void SilentBenchManager::ResetForNewRun()
{
    ResetRating();
    score_analytcs = -200;
    isGPlayPC = false;
    BenchResult.Clear();
}

// Only sets the value; Rate and RateWithoutRunning call Save once their values are all in.
void SilentBenchManager::StoreInt(std::string_view key, int value)
{
    if (Prefs* prefs = GameHost::prefs()) prefs->SetInt(key, value);
}

void SilentBenchManager::StoreFloat(std::string_view key, float value)
{
    if (Prefs* prefs = GameHost::prefs()) prefs->SetFloat(key, value);
}

void SilentBenchManager::RecoverData()
{
    Prefs* prefs = GameHost::prefs();
    const std::string version = GameHost::engine().settings().versionText;
    // Missing preferences count as a first session, so the later reads through prefs happen only
    // when it exists.
    const bool firstSession = !prefs || !prefs->HasKey(kBenchVersionKey);
    bool upgrading = false;
    std::string previousVersion = "no_upgrade_performed";
    if (!firstSession && prefs->GetString(kBenchVersionKey) == version) {
        // Same version: the stored rating is taken over. The recommended profile is not among the
        // stored values and keeps what it had.
        benchmarkState = prefs->GetInt(kBenchmarkKey);
        cpuAverage = prefs->GetFloat(kBenchmarkCpuKey);
        gpuAverage = prefs->GetFloat(kBenchmarkGpuKey);
    } else {
        // A stored version that differs means an upgrade, and the old rating is dropped so that
        // the device can be measured again.
        upgrading = !firstSession;
        if (upgrading) previousVersion = prefs->GetString(kBenchVersionKey);
        ResetRating();
    }
    TimeDataInfo::firstSession = firstSession;
    TimeDataInfo::SetUpgradingSession(upgrading, previousVersion);
    score_analytcs = Mathf::RoundHalfToEven(cpuAverage + gpuAverage);
    ManagerErrors::BreadcrumbMessage("ZUNO Version " + version + " First Session " + BoolText(firstSession) +
                                     " ZUNO Upgrading version " + BoolText(upgrading));
    if (!prefs) return;
    // Written only after the comparison and previousVersion have used the old value; from here on
    // the next start counts as the same version.
    prefs->SetString(kBenchVersionKey, version);
    prefs->Save();
}

// Changes the static state only: nothing is stored and BenchResult is not raised. The score is the
// sum of both markers, -20 + -20 = -40.
void SilentBenchManager::ForceSD()
{
    benchmarkState = 1;
    benchmarkRecomendedProfile = 1;
    cpuAverage = gpuAverage = -20.0f;
    score_analytcs = -40;
}

void SilentBenchManager::ForceHD()
{
    benchmarkState = 2;
    benchmarkRecomendedProfile = 2;
    cpuAverage = gpuAverage = -40.0f;
    score_analytcs = -80;
}

// A PC always counts as HD-capable; elsewhere the render device decides. Without one nothing is known of it, and
// frames drawn on no graphics device (a headless run, whose frame times are its simulated steps) measure nothing.
bool SilentBenchManager::SupportsHD(int requieredShaderLevel, int requieredTextureFormat)
{
    const Engine* engine = GameHost::TryEngine();
    RenderWorld* world = engine ? RenderWorld::Of(*engine) : nullptr;
    const ShaderLibrary* device = world ? &world->shaders() : nullptr;
    // Tested before the PC shortcut, so a PC without a graphics device is refused, while a PC
    // without a render world still passes.
    if (device && !device->hasGraphicsDevice()) return false;
    if (isGPlayPC) return true;
    if (!device) return false;
    return device->graphicsShaderLevel() >= requieredShaderLevel && device->SupportsTextureFormat(requieredTextureFormat);
}

// The limits are exclusive: 60 gives 2, 59 and 50 give 1, and 49 gives 0. Negative marker scores
// give 0 too.
int SilentBenchManager::RecommendedProfile(int score)
{
    if (score > 109) return 3;
    if (score > 59) return 2;
    if (score > 49) return 1;
    return 0;
}

std::string SilentBenchManager::UserTier()
{
    if (benchmarkState == 1) return "Benchmark_SD";
    if (benchmarkState == 2) return "Benchmark_HD";
    return "Benchmark_Undefined";
}

// The platform flag must be set before the routine starts, because SupportsHD reads it. Without a
// rig the flag is all that changes.
void SilentBenchManager::StartBenchmark()
{
    isGPlayPC = IsDesktopPlatform(GameHost::engine().settings().platformName);
    if (SilentBenchManager* rig = instance()) rig->StartRoutine(rig->Benchmark());
}

// The first rig stays current and a second one destroys itself.
void SilentBenchManager::Awake()
{
    if (current && current.get() != this) {
        engine().Destroy(*this);
        return;
    }
    current = this;
}

// Drops whichever handler is still waiting when the rig is disabled in the middle of a pass.
void SilentBenchManager::OnDisable()
{
    FPSMeasurement::OnFPSMeasuredSample.Remove(this, &SilentBenchManager::_CPUTest_Result);
    FPSMeasurement::OnFPSMeasuredSample.Remove(this, &SilentBenchManager::_GPUTest_Result);
}

void SilentBenchManager::OnDestroy()
{
    // The comparison keeps a destroyed duplicate from clearing the rig that is still current.
    if (current.get() == this) current = nullptr;
}

// A window that accepted no frame reports no mean (0 / 0): the pass measured nothing, so it counts 0 frames per
// second and the device is rated SD with the lowest profile.
float SilentBenchManager::PassRate(float average)
{
    // The sampler's average is seconds per frame: 0.02 becomes 50 frames per second.
    const float rate = 1.0f / average;
    if (std::isfinite(rate) && rate > 0.0f) return rate;
    emptyPass = true;
    return 0.0f;
}

// Takes one sample and then unsubscribes; otherwise the GPU pass's sample would overwrite the CPU
// average, as both passes share one event.
void SilentBenchManager::_CPUTest_Result(float average)
{
    cpuAverage = PassRate(average);
    StoreFloat(kBenchmarkCpuKey, cpuAverage);
    FPSMeasurement::OnFPSMeasuredSample.Remove(this, &SilentBenchManager::_CPUTest_Result);
}

void SilentBenchManager::_GPUTest_Result(float average)
{
    gpuAverage = PassRate(average);
    StoreFloat(kBenchmarkGpuKey, gpuAverage);
    FPSMeasurement::OnFPSMeasuredSample.Remove(this, &SilentBenchManager::_GPUTest_Result);
}

// The score is the sum of the two -100 markers. Listeners get -1 for both averages instead of the
// markers, and a failed verdict.
void SilentBenchManager::RateWithoutRunning()
{
    benchmarkState = 1;
    benchmarkRecomendedProfile = 1;
    cpuAverage = gpuAverage = kRatedWithoutRunning;
    StoreInt(kBenchmarkKey, 1);
    StoreFloat(kBenchmarkGpuKey, kRatedWithoutRunning);
    StoreFloat(kBenchmarkCpuKey, kRatedWithoutRunning);
    score_analytcs = -200;
    if (Prefs* prefs = GameHost::prefs()) prefs->Save();
    BenchResult.Raise(-1.0f, -1.0f, false);
}

// Needs cpuObject, which the caller checks. The holder is kept in parentCubes so that all copies
// can be destroyed together.
void SilentBenchManager::CreateCubes()
{
    GameObject& holder = engine().CreateGameObject("parentCubes");
    parentCubes = holder;
    cpuObject->SetActive(true);
    const Transform& original = cpuObject->transform();
    // Starts at 1 because the original counts as one of the cubes: a quantity of 10 makes 9
    // copies.
    for (int i = 1; i < cpuObjectQuantity; ++i) {
        // One random value serves all three axes, so the copies lie along a diagonal through the
        // original.
        const float shift = engine().random().value();
        GameObject* cube = engine().Instantiate(*cpuObject, {.position = original.position() + Vector3{shift, shift, shift},
                                                            .rotation = original.rotation(),
                                                            .parent = &holder.transform(),
                                                            .worldPositionStays = true});
        Renderer* renderer = cube ? cube->GetComponent<Renderer>() : nullptr;
        if (std::shared_ptr<Material> material = renderer ? renderer->material() : nullptr) {
            material->SetColor(RandomColorHSV(engine().random()));
        }
    }
}

void SilentBenchManager::CreatePlanes()
{
    GameObject& holder = engine().CreateGameObject("parentPlanes");
    parentPlanes = holder;
    const Transform& original = gpuObject->transform();
    // The original counts here as well: a quantity of 4 makes 3 copies, at 2, 4 and 6 units along
    // z from it.
    for (int i = 0; i < gpuObjectQuantity - 1; ++i) {
        const float step = 2.0f * static_cast<float>(i + 1);
        engine().Instantiate(*gpuObject, {.position = original.position() + Vector3{0.0f, 0.0f, step},
                                          .rotation = original.rotation(),
                                          .parent = &holder.transform(),
                                          .worldPositionStays = true});
    }
}

void SilentBenchManager::Rate()
{
    // Only the sum matters, so a strong pass can make up for a weak one: with targets of 30 each,
    // 40 and 25 pass with 65 against 60, and score 65 recommends profile 2. An empty pass fails
    // whatever the other one reached.
    const bool passed = !emptyPass && cpuAverage + gpuAverage >= cpuAverageTarget + gpuAverageTarget;
    benchmarkState = passed ? 2 : 1;
    StoreInt(kBenchmarkKey, benchmarkState);
    score_analytcs = Mathf::RoundHalfToEven(cpuAverage + gpuAverage);
    benchmarkRecomendedProfile = emptyPass ? 0 : RecommendedProfile(score_analytcs);
    if (Prefs* prefs = GameHost::prefs()) prefs->Save();
    BenchResult.Raise(cpuAverage, gpuAverage, passed);
}

// Without a sampler no window opens, the averages keep their markers and the device rates SD.
void SilentBenchManager::ToggleWindow()
{
    if (FPSMeasurement* sampler = FPSMeasurement::instance()) sampler->AverageClick();
}

// Steps 0-20 of the benchmark. The idle frames let the scene settle (and shaders compile on a real device)
// before each one-second window opens.
Routine SilentBenchManager::Benchmark()
{
    // Cleared so that an empty pass of an earlier run can't fail this one.
    emptyPass = false;
    if (!SupportsHD(kRequiredShaderLevel, kTextureFormatAstc4x4)) {
        RateWithoutRunning();
        co_return;
    }
    co_await WaitFrames{4};
    if (cam) cam->SetActive(true);
    co_await WaitFrames{4};
    // Removing before adding leaves a single subscription even if an earlier run left its own
    // behind.
    FPSMeasurement::OnFPSMeasuredSample.Remove(this, &SilentBenchManager::_CPUTest_Result);
    FPSMeasurement::OnFPSMeasuredSample.Add(this, &SilentBenchManager::_CPUTest_Result);
    if (cpuObject) CreateCubes();
    co_await WaitFrames{2};
    // The first toggle opens the window and the second closes it, so the two calls must stay
    // paired. The wait between them is in real time and doesn't depend on the game's time scale.
    ToggleWindow();
    co_await WaitForSecondsRealtime{1.0f};
    ToggleWindow();
    co_await WaitFrames{2};
    if (cam) cam->SetActive(false);
    if (cpuObject) cpuObject->SetActive(false);
    // The cubes go before the planes are built, so that their load doesn't count in the GPU pass.
    if (parentCubes) engine().Destroy(*parentCubes);
    if (cam) cam->SetActive(true);
    if (gpuObject) {
        gpuObject->SetActive(true);
        CreatePlanes();
    }
    co_await WaitFrames{4};
    // Subscribed only now, after the CPU window has closed, so that this handler doesn't take the
    // CPU sample.
    FPSMeasurement::OnFPSMeasuredSample.Remove(this, &SilentBenchManager::_GPUTest_Result);
    FPSMeasurement::OnFPSMeasuredSample.Add(this, &SilentBenchManager::_GPUTest_Result);
    ToggleWindow();
    co_await WaitForSecondsRealtime{1.0f};
    ToggleWindow();
    co_await WaitFrames{2};
    if (cam) cam->SetActive(false);
    if (gpuObject) gpuObject->SetActive(false);
    if (parentPlanes) engine().Destroy(*parentPlanes);
    // Comes last because it needs both averages and the empty-pass flag.
    Rate();
}
