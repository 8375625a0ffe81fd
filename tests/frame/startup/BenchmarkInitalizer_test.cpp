/*
 * Runs the startup benchmark from the first scene to the creation of the managers, and checks what
 * it leaves in the preferences, the static results and the breadcrumbs. A run measures a CPU pass
 * and a GPU pass, adds the two averages to a score and derives a graphics profile from it; a
 * stored rating of the same app version or a forced profile skips the measuring. Frame times are
 * fed by hand, so the measured rates are known in advance. The last tests use the benchmark
 * manager without the bootstrap, for its score boundaries and its device check.
 */
#include "StartupFixture.h"
#include "content/testscenes/BenchmarkRig.h"
#include "frame/BenchmarkInitalizer.h"
#include "frame/RemoteConfigClockLink.h"
#include "frame/TimeDataInfo.h"
#include "platform/rendering.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/SavePerfomanceProfiles.h"

namespace {
// An empty component whose presence in the scene proves that the managers template was
// instantiated.
class ManagersMarker : public Component {};

struct BootstrapFixture : StartupFixture {
    // Templates belong to the engine they are registered on, so they are registered after the base
    // has started it, and again on each restart.
    void StartEngine() override
    {
        StartupFixture::StartEngine();
        RegisterBenchmarkRig(engine());
        engine().RegisterTemplate("TestManagers", [](GameObject& root) { root.AddComponent<ManagersMarker>(); });
    }
    // The first scene as content builds it: the sampler and the bootstrap.
    BenchmarkInitalizer& Bootstrap()
    {
        engine().CreateGameObject("FPSMeasurement").AddComponent<FPSMeasurement>();
        auto& bootstrap = engine().CreateGameObject("BenchmarkInitalizer").AddComponent<BenchmarkInitalizer>();
        bootstrap.PreStartPersistent = "TestManagers";
        bootstrap.benchmarkPrefab = kBenchmarkRigTemplate;
        return bootstrap;
    }
    // Plays a second launch of the app: the engine is replaced while the preferences and the
    // recorded breadcrumbs carry over, which the tests of a later run rely on.
    void Restart()
    {
        StopEngine();
        StartEngine();
    }
    bool ManagersCreated() { return engine().FindObjectOfType<ManagersMarker>() != nullptr; }
};
}  // namespace

TEST_F(BootstrapFixture, FirstRunRatesTheDeviceStoresTheRatingAndCreatesTheManagers)
{
    // A profile is stored with state 0 and no rating exists yet. The run must end without a final
    // profile and with the state key removed.
    prefs->SetInt(SavePerfomanceProfiles::kGraphicProfileKey, 3);
    prefs->SetInt(SavePerfomanceProfiles::kGraphicStateKey, 0);
    Bootstrap();
    game->seconds(3.0, 1.0f / 32.0f);   // frame times that are exact in binary: both passes read 32 fps

    EXPECT_TRUE(InOrder(Breadcrumbs(), {"BenchmarkInitalizer Start",
                                        "ZUNO Version 0.0.0 First Session True ZUNO Upgrading version False",
                                        "BenchmarkInitalizer StartBenchmark",
                                        "BenchmarkInitalizer OnBenchmarkFinished CPU: 32 GPU: 32 Passed: True",
                                        "BenchmarkInitalizer LoadGame 32 32"}));
    EXPECT_EQ(LastKey("Bench"), "CPU : 32 GPU : 32");
    EXPECT_TRUE(ManagersCreated());
    // The bootstrap, the benchmark manager and the cubes are all gone once the managers exist. The
    // manager is searched for among inactive objects too, so a merely hidden one would fail.
    EXPECT_EQ(engine().FindObjectOfType<BenchmarkInitalizer>(), nullptr);
    EXPECT_EQ(engine().FindObjectOfType<SilentBenchManager>(true), nullptr);
    EXPECT_EQ(engine().Find("parentCubes"), nullptr);
    EXPECT_TRUE(TimeDataInfo::firstSession);
    EXPECT_EQ(SilentBenchManager::benchmarkState, 2);
    // The score is the sum of both averages, 32 + 32 = 64, which falls in the 60 to 109 band and
    // so gives profile 2.
    EXPECT_EQ(SilentBenchManager::score_analytcs, 64);
    EXPECT_EQ(SilentBenchManager::benchmarkRecomendedProfile, 2);
    EXPECT_EQ(prefs->GetString("bench_version"), "0.0.0");
    EXPECT_EQ(prefs->GetInt("Benchmark"), 2);
    EXPECT_FLOAT_EQ(prefs->GetFloat("Benchmark_CPU"), 32.0f);
    EXPECT_FLOAT_EQ(prefs->GetFloat("Benchmark_GPU"), 32.0f);
    EXPECT_FALSE(SavePerfomanceProfiles::HasFinalProfile());
    EXPECT_FALSE(prefs->HasKey(SavePerfomanceProfiles::kGraphicStateKey));
}

TEST_F(BootstrapFixture, TheNextRunOfTheSameVersionKeepsTheRatingAndSkipsTheBenchmark)
{
    Bootstrap();
    game->seconds(3.0, 1.0f / 32.0f);
    Restart();
    Bootstrap();
    game->frames(2);
    // The second launch logs 32 32 without measuring, so both averages were read back from the
    // preferences.
    EXPECT_TRUE(InOrder(Breadcrumbs(), {"BenchmarkInitalizer Start",
                                        "ZUNO Version 0.0.0 First Session False ZUNO Upgrading version False",
                                        "BenchmarkInitalizer Benchmark already done", "BenchmarkInitalizer LoadGame 32 32"}));
    // The count covers both launches: the one benchmark is that of the first.
    EXPECT_EQ(CountBreadcrumbs("BenchmarkInitalizer StartBenchmark"), 1u);
    EXPECT_FALSE(TimeDataInfo::firstSession);
    EXPECT_EQ(SilentBenchManager::benchmarkState, 2);
    EXPECT_EQ(SilentBenchManager::benchmarkRecomendedProfile, -1);   // only the run that measured knows it
    EXPECT_TRUE(ManagersCreated());
}

TEST_F(BootstrapFixture, AnotherAppVersionRunsTheBenchmarkAgain)
{
    // A rating is already stored, so it is the differing version that brings the benchmark back.
    prefs->SetString("bench_version", "0.9.0");
    prefs->SetInt("Benchmark", 1);
    Bootstrap();
    game->seconds(3.0, 1.0f / 64.0f);
    EXPECT_TRUE(InOrder(Breadcrumbs(), {"ZUNO Version 0.0.0 First Session False ZUNO Upgrading version True",
                                        "BenchmarkInitalizer StartBenchmark",
                                        "BenchmarkInitalizer OnBenchmarkFinished CPU: 64 GPU: 64 Passed: True"}));
    // 64 + 64 = 128 reaches the top band, which starts at 110.
    EXPECT_EQ(SilentBenchManager::benchmarkRecomendedProfile, 3);
    EXPECT_EQ(prefs->GetString("bench_version"), "0.0.0");
    EXPECT_TRUE(TimeDataInfo::upgradingSession());
    EXPECT_EQ(TimeDataInfo::upgradingFromVersion(), "0.9.0");
    EXPECT_TRUE(RemoteConfigClockLink::ReadCacheInputs().upgradingSession) << "the first fetch ignores the cache";
}

TEST_F(BootstrapFixture, SlowPassesRateSdAndHitchFramesMeasureNothing)
{
    struct Case { float frameSeconds; int state; int score; int profile; };
    // At 1/16 s both passes read 16 fps, so the score is 32, below the 50 where profile 1 begins.
    // State 1 is the SD rating, where a passed run leaves 2.
    const Case cases[] = {{1.0f / 16.0f, 1, 32, 0},
                          {0.25f, 1, 0, 0}};   // every frame over 0.2 s: 0 / 0, not a number, fails the targets
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        Restart();
        // Without this the rating stored by the previous case would make the bootstrap skip the
        // benchmark.
        prefs->DeleteAll();
        Bootstrap();
        game->seconds(10.0, c.frameSeconds);
        EXPECT_EQ(SilentBenchManager::benchmarkState, c.state);
        EXPECT_EQ(SilentBenchManager::score_analytcs, c.score);
        EXPECT_EQ(SilentBenchManager::benchmarkRecomendedProfile, c.profile);
        EXPECT_TRUE(ManagersCreated());
    }
}

TEST_F(BootstrapFixture, APassThatMeasuredNothingStoresZeroAndRatesSdOnTheLowestProfile)
{
    prefs->DeleteAll();
    Bootstrap();
    // The CPU average reads -10 until its pass ends, so the loop feeds hitch frames for just that
    // pass. The limit of 400 frames ends the loop if the pass never does.
    for (int frame = 0; frame < 400 && SilentBenchManager::cpuAverage == -10.0f; ++frame) game->frames(1, 0.25f);
    // Only the GPU pass gets these normal frames, so one pass measures nothing and the other about
    // 60 fps.
    game->seconds(3.0, 1.0f / 60.0f);
    EXPECT_EQ(prefs->GetInt("Benchmark"), 1);
    EXPECT_EQ(prefs->GetFloat("Benchmark_CPU"), 0.0f);
    EXPECT_NEAR(SilentBenchManager::gpuAverage, 60.0f, 1.0f) << "60 fps alone would meet the targets";
    EXPECT_EQ(SilentBenchManager::benchmarkRecomendedProfile, 0);
    // The score is 0 + 60 = 60, for which RecommendedProfile alone would answer 2. The profile is
    // still 0, because a run that misses its targets does not get the profile of its score.
    EXPECT_EQ(SilentBenchManager::score_analytcs, 60);
}

TEST_F(BootstrapFixture, AForcedProfileSkipsTheBenchmark)
{
    BenchmarkInitalizer& bootstrap = Bootstrap();
    // The fields are set before the first frame runs, as the bootstrap reads them when it starts.
    bootstrap.forceProfile = true;
    bootstrap.forcedProfile = PerformanceProfileRuntime::PerfomanceProfiles::High;
    game->frames(2);
    EXPECT_EQ(SilentBenchManager::benchmarkState, 2);
    // High is stored as 2, and state 1 is written with it.
    EXPECT_EQ(prefs->GetInt(SavePerfomanceProfiles::kGraphicProfileKey), 2);
    EXPECT_EQ(prefs->GetInt(SavePerfomanceProfiles::kGraphicStateKey), 1);
    // Nothing was measured, so the averages logged here are the placeholder -40 and not frame
    // rates.
    EXPECT_TRUE(InOrder(Breadcrumbs(), {"BenchmarkInitalizer Benchmark already done", "BenchmarkInitalizer LoadGame -40 -40"}));
}

TEST_F(BootstrapFixture, WithoutAManagersTemplateTheBootstrapOnlyRemovesItself)
{
    Bootstrap().PreStartPersistent.clear();
    // The stored version and rating match this app, so no benchmark runs and two frames are enough
    // for the bootstrap to finish.
    prefs->SetString("bench_version", "0.0.0");
    prefs->SetInt("Benchmark", 1);
    game->frames(2);
    EXPECT_FALSE(ManagersCreated());
    EXPECT_EQ(engine().FindObjectOfType<BenchmarkInitalizer>(), nullptr);
    EXPECT_FALSE(HasBreadcrumbStartingWith("BenchmarkInitalizer LoadGame"));
}

TEST(SilentBench, RecommendedProfileBoundaries)
{
    struct Case { int score; int profile; };
    // Each band is tested at its lowest score and just below it: 110 and up gives 3, 60 to 109
    // gives 2, 50 to 59 gives 1, and anything lower, negative scores included, gives 0.
    for (const Case c : {Case{110, 3}, Case{109, 2}, Case{60, 2}, Case{59, 1}, Case{50, 1}, Case{49, 0}, Case{-200, 0}}) {
        EXPECT_EQ(SilentBenchManager::RecommendedProfile(c.score), c.profile) << c.score;
    }
}

TEST(SilentBench, APhoneWithoutHdSupportIsRatedSdWithoutRunning)
{
    EngineSettings settings = EngineHarness::DefaultSettings({});
    // The platform name has to be in the settings before the harness is built from them.
    settings.platformName = "Android";
    EngineHarness harness(settings);
    const GameHostScope host(GameHostParts{.engine = &harness.engine()});
    std::vector<bool> results;
    // The address of the results vector serves as the key of this subscription. Each result is
    // appended, so the comparison below also proves that exactly one was raised.
    SilentBenchManager::BenchResult.Add(EventKey::Explicit(&results), [&results](float cpu, float gpu, bool passed) {
        EXPECT_EQ(cpu, -1.0f);
        EXPECT_EQ(gpu, -1.0f);
        results.push_back(passed);
    });
    RenderWorld::Install(harness.engine(), MakeNullRenderBackend()).shaders().SetAstc4x4Supported(false);
    harness.Spawn<SilentBenchManager>();
    harness.frames(1);
    SilentBenchManager::StartBenchmark();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(SilentBenchManager::benchmarkState, 1);
    // Listeners receive -1 for both rates while the static average holds -100. The score is built
    // from the statics: -100 + -100 = -200.
    EXPECT_EQ(SilentBenchManager::cpuAverage, -100.0f);
    EXPECT_EQ(SilentBenchManager::score_analytcs, -200);
    EXPECT_EQ(SilentBenchManager::UserTier(), "Benchmark_SD");
}

TEST(SilentBench, APcIsAlwaysCapableAPhoneByItsShaderLevelAndAstcAndNoGraphicsDeviceNever)
{
    EngineHarness harness;
    const GameHostScope host(GameHostParts{.engine = &harness.engine()});
    // Asked before a render world is installed, the check has no device to look at and answers
    // false.
    EXPECT_FALSE(SilentBenchManager::SupportsHD(35, ShaderLibrary::kTextureFormatAstc4x4)) << "no device known";
    ShaderLibrary& device = RenderWorld::Install(harness.engine(), MakeNullRenderBackend()).shaders();
    struct Case { bool pc; int level; bool astc; bool graphicsDevice; bool capable; };
    // The level asked for is 35, so a phone at exactly 35 passes and one at 30 does not, and it
    // needs ASTC as well. A PC passes even at level 20 without ASTC, but no graphics device rules
    // out both kinds.
    for (const Case c : {Case{false, 50, true, true, true}, Case{false, 35, true, true, true},
                         Case{false, 30, true, true, false}, Case{false, 50, false, true, false},
                         Case{true, 20, false, true, true}, Case{true, 50, true, false, false},
                         Case{false, 50, true, false, false}}) {
        SilentBenchManager::isGPlayPC = c.pc;
        device.SetGraphicsShaderLevel(c.level);
        device.SetAstc4x4Supported(c.astc);
        device.SetHasGraphicsDevice(c.graphicsDevice);
        EXPECT_EQ(SilentBenchManager::SupportsHD(35, ShaderLibrary::kTextureFormatAstc4x4), c.capable)
            << c.pc << " " << c.level << " " << c.astc << " " << c.graphicsDevice;
    }
}
