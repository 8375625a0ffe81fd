/*
 * Checks small helpers: string joining, device facts, list shuffling, frame and real-time waits,
 * the chronometer and the play-time manager. The timed tests each build their own harness and move
 * its time by hand, so the waits and elapsed times are reproducible. The play-time manager is fed
 * by raising the clock's static event directly, without a clock in the scene.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/Chronometer.h"
#include "frame/CoroutineUtil.h"
#include "frame/CoroutineUtils.h"
#include "frame/GetABITool.h"
#include "frame/ManagerDataTemplate.h"
#include "frame/StateAppManager.h"
#include "frame/TimeManager.h"
#include "frame/Utils.h"
#include "platform/device.h"

using namespace DAREdovu::Utils;

TEST(Utils, JoinsStringsAndReadsTheDevicesOwnFacts)
{
    EXPECT_EQ(Utils::ConcatenateStrings({"str_", "car", "_name"}), "str_car_name");
    EXPECT_EQ(Utils::ConcatenateStrings({}), "");
    EXPECT_EQ(Utils::GetSDKInt(), 0);
    EXPECT_EQ(GetABITool::GetABI(), Device::PreferredAbi());
}

TEST(Utils, ShuffleKeepsTheItemsAndLeavesShortListsAlone)
{
    // Lists of no items or one item have nothing to swap and must come back as they were.
    std::vector<int> empty;
    Utils::ShuffleList(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    Utils::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[static_cast<std::size_t>(i)] = i;
    // The copy serves twice: it must differ from the shuffled list, then equal it after sorting,
    // which shows that no item was lost or doubled.
    const std::vector<int> original = many;
    Utils::ShuffleList(many);
    EXPECT_NE(many, original);   // 1 in 50! of failing by chance
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, original);
}

namespace {
// An empty component, there because routines are started on a component.
struct RoutineHost : Component {};
}  // namespace

TEST(Utils, RoutineHelpersWaitAFrameAndRealSeconds)
{
    GameHarness harness;
    auto& host = harness.Spawn<RoutineHost>();
    int ran = 0;
    host.StartRoutine(CoroutineUtils::DoOnNextFrame([&] { ++ran; }));
    EXPECT_EQ(ran, 0);
    harness.frames(1);
    EXPECT_EQ(ran, 1);

    RoutineHandle wait = host.StartRoutine(CoroutineUtil::WaitForUnscaledSeconds(2.0f));
    harness.pause();
    // 1.5 s in the background plus one frame leaves the 2 s wait unfinished; the 0.5 s below
    // completes it. If the background did not count, the routine would still be running at the
    // end.
    harness.realTime(1.5);   // the background counts
    harness.resume();
    harness.frames(1);
    EXPECT_TRUE(wait.IsRunning());
    harness.seconds(0.5);
    EXPECT_FALSE(wait.IsRunning());
}

TEST(Chronometer, CountsScaledOrUnscaledTime)
{
    GameHarness harness;
    Chronometer scaled;
    // The argument true selects unscaled time.
    Chronometer unscaled(true);
    scaled.Start();
    unscaled.Start();
    harness.SetTimeScale(0.5f);
    harness.seconds(2.0);
    // At half speed 2 s of frames add 1 s of scaled time and 2 s of unscaled time.
    EXPECT_NEAR(scaled.GetElapsedTime(), 1.0f, 0.01f);
    EXPECT_NEAR(unscaled.GetElapsedTime(), 2.0f, 0.01f);
    scaled.Stop();
    // Had Stop not frozen the reading, it would now be 2.
    harness.seconds(2.0);
    EXPECT_NEAR(scaled.GetElapsedTime(), 1.0f, 0.01f);
    EXPECT_FALSE(scaled.running);
}

TEST(StateAppManager, AddsTheClocksSecondsWhileActiveAndLogsItsPlayTime)
{
    GameHarness harness;
    auto& state = harness.Spawn<StateAppManager>();
    TimeManager::OnElapsedTime.Raise(5.0f);
    EXPECT_EQ(state.GetGameTime(), 0.0f);   // not listening before Init
    state.Init();
    state.Init();                           // listens once however often it starts
    TimeManager::OnElapsedTime.Raise(1.0f);
    TimeManager::OnElapsedTime.Raise(60.0f);
    // 1 + 60 = 61: the 5 s raised before Init are left out, and a double subscription would give
    // 122.
    EXPECT_EQ(state.GetGameTime(), 61.0f);
    // Disabling the component stops the counting but keeps the total reached so far.
    state.SetEnabled(false);
    TimeManager::OnElapsedTime.Raise(1.0f);
    EXPECT_EQ(state.GetGameTime(), 61.0f);
    state.LoadData(false);
    state.SaveData();
    // The play time stays 0 although the game time is 61, so the two are kept apart, and the
    // logged figure is the play time.
    EXPECT_EQ(state.GetPlayTime(), 0.0f);
    EXPECT_TRUE(harness->log().Contains("Tiempo de partida que voy a guardar: 0"));
    EXPECT_EQ(StateAppManager::instance(), &state);
    EXPECT_EQ(ManagerDataTemplate::instance(), nullptr);
}
