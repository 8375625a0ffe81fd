// Choosing the graphics profile: the start-up choice, restoring the saved one, the measurement of the first
// drive and its switching, the safety check afterwards, and what is stored.
#include <cmath>
#include <limits>

#include "QualityRig.h"
#include "world/quality/PerformanceManagerImpl.h"

namespace {
using Mode = QualityRig::Mode;

// Takes the names as the breadcrumb prints them, which can differ from the enum: a measurement
// that ends in Automatic_Final is logged as "Automatic".
std::string SetProfileCrumb(const char* profile, const char* mode)
{
    return std::string("State Set graphic profile\nProfile\t") + profile + "\nMode\t" + mode;
}

// CheckFPSRange expects a mean frame time in seconds, so the rate is inverted here. Each call
// counts as one sample, with no frame run in between.
void Samples(PerformanceManager& manager, int count, float fps)
{
    for (int i = 0; i < count; ++i) manager.CheckFPSRange(1.0f / fps);
}
}  // namespace

TEST(PerformanceManager, TheStartUpChoiceFollowsTheBenchmarkWithinTheAllowedProfiles)
{
    struct Case {
        int benchmarkState;
        bool hdPacks;
        int recommended;
        int onHold;
        int expected;
    };
    // A recommendation of -1 means none. Without the HD packs the choice defaults to 1 and is
    // capped there, so a recommended 3 becomes 1 and a 0 is kept. With them the default is 2,
    // which is also the floor: a recommended 1 is raised to 2. A profile on hold goes before the
    // recommendation, as the last case shows with 3 over 2.
    const Case cases[] = {
        {1, false, -1, -1, 1}, {1, false, 0, -1, 0}, {1, false, 3, -1, 1}, {2, false, 3, -1, 1},
        {2, true, -1, -1, 2},  {2, true, 3, -1, 3},  {2, true, 1, -1, 2},  {2, true, 2, 3, 3},
    };
    for (const Case& c : cases) {
        QualityRig rig;
        QualityRig::Device(c.benchmarkState, c.hdPacks, c.recommended);
        PerformanceManager::profileIndexOnHold = c.onHold;
        PerformanceManager& manager = rig.Manager();
        int stateEvents = 0;
        // Added after the manager exists and before the bundles are announced, so the count covers
        // just the start-up choice.
        PerformanceManager::OnStateProfileChanged.Add(EventKey::Explicit(&rig), [&stateEvents] { ++stateEvents; });
        DeliveryLoader::BundlesLoaded.Raise();
        SCOPED_TRACE(testing::Message() << "state " << c.benchmarkState << " packs " << c.hdPacks << " recommended "
                                        << c.recommended << " on hold " << c.onHold);
        EXPECT_EQ(manager.actualProfileIndex, c.expected);
        EXPECT_EQ(manager.state, Mode::Benchmark);
        EXPECT_EQ(stateEvents, 1);
        // The held profile is static and is used up by the choice; left in place, it would
        // override the next one as well.
        EXPECT_EQ(PerformanceManager::profileIndexOnHold, -1);
        EXPECT_FALSE(SavePerfomanceProfiles::HasFinalProfile()) << "a benchmark choice is not stored";
    }
    QualityRig rig;
    QualityRig::Device(1, false);
    rig.Manager().ResetProfiles();
    EXPECT_EQ(rig.Breadcrumbs().back(), SetProfileCrumb("Medium", "Benchmark"));
}

// A saved index the table does not hold is ignored, and the profile in force (none) is never stored as -1.
TEST(PerformanceManager, ASavedProfileIsRestoredAndABadOneIgnored)
{
    struct Case {
        int savedIndex;
        int savedState;
        bool hd;
        int expectedIndex;
        Mode expectedMode;
    };
    // Saved state 0 restores as Automatic_Final and 1 as Manual; 2 is not accepted and leaves both
    // profile and mode unset, even with a valid index. Indices 9 and -4 are outside the table, so
    // no profile is applied, though the mode is still restored. A saved 3 on an SD device comes
    // back as 1.
    const Case cases[] = {
        {1, 0, false, 1, Mode::Automatic_Final}, {0, 1, false, 0, Mode::Manual},
        {3, 0, false, 1, Mode::Automatic_Final}, {3, 1, true, 3, Mode::Manual},
        {2, 2, true, -1, Mode::None},            {9, 0, true, -1, Mode::Automatic_Final},
        {-4, 1, true, -1, Mode::Manual},
    };
    for (const Case& c : cases) {
        QualityRig rig;
        QualityRig::Device(c.hd ? 2 : 1, c.hd, 3);
        rig.Save(c.savedIndex, c.savedState);
        PerformanceManager& manager = rig.Manager();
        manager.ResetProfiles();
        SCOPED_TRACE(testing::Message() << "saved " << c.savedIndex << " state " << c.savedState << " hd " << c.hd);
        EXPECT_EQ(manager.actualProfileIndex, c.expectedIndex);
        EXPECT_EQ(manager.state, c.expectedMode);
        // A restored profile is written back as applied, so the SD device's 3 is stored as 1. When
        // nothing was restored, the saved number stays as it was.
        const int stored = c.expectedIndex >= 0 ? c.expectedIndex : c.savedIndex;
        EXPECT_EQ(rig.prefs->GetInt(SavePerfomanceProfiles::kGraphicProfileKey), stored);
    }
}

// The cap is applied before storing, so preferences hold the profile really in use and not the one
// asked for. Clearing adjustProfileWithFPS matters because later samples could otherwise step away
// from the player's choice.
TEST(PerformanceManager, AManualChoiceIsStoredAsManualAndStopsAMeasurement)
{
    QualityRig rig;
    QualityRig::Device(1, false);
    PerformanceManager& manager = rig.Manager();
    manager.ResetProfiles();
    manager.StartMeasurement();
    manager.SetManualProfile(3);
    EXPECT_EQ(manager.actualProfileIndex, 1) << "an SD device is held to Medium";
    EXPECT_EQ(manager.state, Mode::Manual);
    EXPECT_FALSE(manager.adjustProfileWithFPS);
    EXPECT_EQ(rig.prefs->GetInt(SavePerfomanceProfiles::kGraphicProfileKey), 1);
    EXPECT_EQ(rig.prefs->GetInt(SavePerfomanceProfiles::kGraphicStateKey), 1);
}

// Each step reseeds the sampler at a rate that counts as neither low nor high, so the next one needs 31 fresh
// samples; an SD device never goes above Medium, and a zero mean carries no rate and counts as low.
TEST(PerformanceManager, TheMeasurementStepsOneProfileAfter31UnusualSamples)
{
    struct Case {
        bool hd;
        int start;
        float average;
        int stepped;
        float reseedFps;
    };
    // 55 fps counts as high and steps up, 20 fps counts as low and steps down. The reseed rate
    // depends on the direction: 50 after a step up, 27 after a step down.
    const Case cases[] = {
        {false, 0, 1.0f / 55.0f, 1, 50.0f},
        {true, 2, 1.0f / 55.0f, 3, 50.0f},
        {true, 2, 1.0f / 20.0f, 1, 27.0f},
        {false, 1, 0.0f, 0, 27.0f},
    };
    for (const Case& c : cases) {
        QualityRig rig;
        QualityRig::Device(c.hd ? 2 : 1, c.hd);
        auto& sampler = rig.game->Spawn<FPSMeasurement>();
        PerformanceManager& manager = rig.Manager();
        manager.ResetProfiles();
        manager._SetProfile(c.start);
        manager.StartMeasurement();
        SCOPED_TRACE(testing::Message() << "start " << c.start << " average " << c.average);
        // Thirty samples must leave the profile alone; the step comes with the 31st.
        for (int i = 0; i < 30; ++i) manager.CheckFPSRange(c.average);
        EXPECT_EQ(manager.actualProfileIndex, c.start);
        manager.CheckFPSRange(c.average);
        EXPECT_EQ(manager.actualProfileIndex, c.stepped);
        std::vector<float> next;
        FPSMeasurement::OnFPSSample.Add(EventKey::Explicit(&next), [&next](float mean) { next.push_back(mean); });
        rig.game->frames(1, 0.02f);
        ASSERT_FALSE(next.empty());
        // The event's mean covers 100 entries: 99 reseeded ones and the 0.02 s frame just run.
        // After a step down that is (99 / 27 + 0.02) / 100, about 0.0369 s, so old slow frames no
        // longer weigh on the next decision.
        EXPECT_NEAR(next.front(), (99.0f / c.reseedFps + 0.02f) / 100.0f, 1e-6f);
        FPSMeasurement::OnFPSSample.Remove(EventKey::Explicit(&next));
        (void)sampler;
    }
    QualityRig rig;
    QualityRig::Device(1, false);
    PerformanceManager& manager = rig.Manager();
    manager.ResetProfiles();
    manager._SetProfile(0);
    manager.StartMeasurement();
    // 300 fast samples are enough for several steps of 31, so stopping at 1 is the work of the
    // ceiling and not of too few samples.
    Samples(manager, 300, 55.0f);
    EXPECT_EQ(manager.actualProfileIndex, 1) << "the SD ceiling is Medium";
}

// Time is counted per profile and only once the warm-up frames are over. Profile 1 gets 3 s and
// profile 3 gets 6.5 s, together 9.5 of the 10 s needed; another 0.6 s ends the measurement with
// 3.0 against 7.1 s, so profile 3 is kept and stored as automatic.
TEST(PerformanceManager, AMeasurementEndsOnTheMostUsedProfileAfterWarmUpAndTheStabilizationTime)
{
    QualityRig rig;
    QualityRig::Device(2, true);
    PerformanceManager& manager = rig.Manager();
    manager.ResetProfiles();
    manager._SetProfile(1);
    manager.StartMeasurement();
    rig.game->frames(PerformanceManager::kWarmUpFrames);
    rig.game->seconds(3.0);
    manager._SetProfile(3);
    rig.game->seconds(6.5);
    EXPECT_EQ(manager.state, Mode::Automatic) << "not yet 10 s counted";
    rig.game->seconds(0.6);
    EXPECT_EQ(manager.state, Mode::Automatic_Final);
    EXPECT_EQ(manager.actualProfileIndex, 3);
    EXPECT_EQ(rig.prefs->GetInt(SavePerfomanceProfiles::kGraphicProfileKey), 3);
    EXPECT_EQ(rig.prefs->GetInt(SavePerfomanceProfiles::kGraphicStateKey), 0);
    EXPECT_EQ(rig.Breadcrumbs().back(), SetProfileCrumb("Ultra", "Automatic"));
}

TEST(PerformanceManager, TheFinalProfileIsTheMostCountedTheLowerOnATie)
{
    // Profiles 1 and 2 tie at 5, and a later one has to exceed the best so far to replace it, so 1
    // wins. By the same rule all zeros give 0, and an empty list has no profile to give, hence -1.
    EXPECT_EQ(PerformanceManager::GetFinalProfile({3.0f, 5.0f, 5.0f, 1.0f}), 1);
    EXPECT_EQ(PerformanceManager::GetFinalProfile({0.0f, 0.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(PerformanceManager::GetFinalProfile({2.0f, 7.0f}), 1);
    EXPECT_EQ(PerformanceManager::GetFinalProfile({}), -1);
}

// Ending measurements twice (two drives with a saved profile) must not shorten a later measurement to its
// warm-up: it still counts for the configured 10 s and keeps the profile it ran on.
TEST(PerformanceManager, RepeatedForcedEndsLeaveTheNextMeasurementItsFullTime)
{
    QualityRig rig;
    QualityRig::Device(1, false);
    PerformanceManager& manager = rig.Manager();
    manager.ResetProfiles();
    // No measurement is running at these two calls, so they must not leave a request behind for
    // the next one to find.
    manager.ForceEndMeasurement();
    manager.ForceEndMeasurement();
    manager.StartMeasurement();
    // Two frames past the warm-up is where a leftover request would show: the mode would already
    // be Automatic_Final.
    rig.game->frames(PerformanceManager::kWarmUpFrames + 2);
    EXPECT_EQ(manager.state, Mode::Automatic);
    rig.game->seconds(10.1);
    EXPECT_EQ(manager.state, Mode::Automatic_Final);
    EXPECT_EQ(manager.actualProfileIndex, 1);

    manager.StartMeasurement();
    rig.game->frames(PerformanceManager::kWarmUpFrames + 10);
    manager.ForceEndMeasurement();
    // The routine ends on a following frame and not inside ForceEndMeasurement, so the mode is
    // read after two more frames.
    rig.game->frames(2);
    EXPECT_EQ(manager.state, Mode::Automatic_Final) << "a forced end finishes a running measurement";
}

TEST(PerformanceManager, StoppingAMeasurementLeavesBenchmarkAndStoresNothing)
{
    QualityRig rig;
    QualityRig::Device(1, false);
    PerformanceManager& manager = rig.Manager();
    manager.ResetProfiles();
    manager.StartMeasurement();
    int stateEvents = 0;
    PerformanceManager::OnStateProfileChanged.Add(EventKey::Explicit(&rig), [&stateEvents] { ++stateEvents; });
    rig.game->frames(150);
    manager.StopMeasurement();
    EXPECT_EQ(manager.state, Mode::Benchmark);
    EXPECT_EQ(stateEvents, 1);
    EXPECT_FALSE(SavePerfomanceProfiles::HasFinalProfile());
    // 12 s is longer than the 10 s a measurement needs, so a routine still running would have
    // finished and changed the mode by now.
    rig.game->seconds(12.0);
    EXPECT_EQ(manager.state, Mode::Benchmark) << "the stopped routine never ends the measurement";
    manager.StopMeasurement();
    EXPECT_EQ(stateEvents, 1) << "stopping without a measurement raises nothing";
}

// After the measurement only a long collapse steps down: more than 400 net low samples, i.e. 201 in a row below
// 25 fps; the mode and the stored choice stay.
TEST(PerformanceManager, TheSafetyCheckStepsDownAfterALongCollapseOnly)
{
    QualityRig rig;
    QualityRig::Device(2, true);
    PerformanceManager& manager = rig.Manager();
    manager.ResetProfiles();
    manager.SetManualProfile(1);
    // Each low sample adds 2 to the count, and the step needs more than 400: 200 samples give
    // exactly 400 and change nothing, while the next gives 402.
    Samples(manager, 200, 24.0f);
    EXPECT_EQ(manager.actualProfileIndex, 1);
    Samples(manager, 1, 24.0f);
    EXPECT_EQ(manager.actualProfileIndex, 0);
    EXPECT_TRUE(manager.secureCheck);
    EXPECT_EQ(manager.state, Mode::Manual);
    // The step down is for this run only. The stored choice stays at 1, so the player's setting is
    // not overwritten by a slow stretch.
    EXPECT_EQ(rig.prefs->GetInt(SavePerfomanceProfiles::kGraphicProfileKey), 1);
    Samples(manager, 600, 10.0f);
    EXPECT_EQ(manager.actualProfileIndex, 0) << "never below Low";

    manager.SetManualProfile(2);
    // There are 220 low samples in all, more than the 201 that would step down in a row. The 50
    // fast ones between them have to lower the count for the profile to stay at 2.
    Samples(manager, 150, 24.0f);
    Samples(manager, 50, 60.0f);
    Samples(manager, 70, 24.0f);
    EXPECT_EQ(manager.actualProfileIndex, 2) << "fast samples in between take the count back";
}

TEST(PerformanceManager, FramesPerSecondOfAMeanFrameTime)
{
    EXPECT_EQ(PerformanceManager::FramesPerSecond(1.0f / 55.0f), 55);
    EXPECT_EQ(PerformanceManager::FramesPerSecond(0.04f), 25);
    EXPECT_EQ(PerformanceManager::FramesPerSecond(0.0f), 0);
    EXPECT_EQ(PerformanceManager::FramesPerSecond(-0.5f), 0);
    EXPECT_EQ(PerformanceManager::FramesPerSecond(std::numeric_limits<float>::quiet_NaN()), 0);
    // The reciprocal is about 1e30, far outside the range of int, and converting such a float is
    // undefined behaviour in C++. The value must be limited before the cast, just as zero,
    // negative and not-a-number inputs are turned into 0 first.
    EXPECT_EQ(PerformanceManager::FramesPerSecond(1e-30f), std::numeric_limits<int>::max());
}

TEST(PerformanceManager, SystemMemoryComesInBlocksOf512MB)
{
    // Anything up to 256, including the negative reading, gives the smallest block of 256. Larger
    // sizes round up and not to the nearest: 257 becomes 512, and 7800 becomes 16 * 512 = 8192.
    const std::pair<int, int> cases[] = {{-1, 256}, {200, 256}, {256, 256}, {257, 512}, {512, 512},
                                         {513, 1024}, {2047, 2048}, {7800, 8192}};
    for (const auto& [memory, block] : cases) EXPECT_EQ(PerformanceManager::MemoryBlock(memory), block) << memory;
    EXPECT_GE(PerformanceManager::GetSystemMemoryBlock(), 256);
}

TEST(PerformanceManager, TheStartUpServiceIsReadyAtOnce)
{
    QualityRig rig;
    auto& service = rig.game->Spawn<PerformanceManagerImpl>();
    bool called = false;
    // The callback runs inside Initialize, before any further frame, so a caller must have
    // everything the callback touches ready beforehand.
    service.Initialize([&called] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(service.initialized());
    EXPECT_EQ(service.pluginState(), PluginState::READY);
    // The service is itself the manager, so spawning it also fills the instance that the rest of
    // the game asks for.
    EXPECT_EQ(PerformanceManager::instance(), &service);
}
