// The traffic's developer switches and the spawner's debug panel, in the flavour this binary links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "frame/BuildFlavour.h"
#include "platform/immediate_gui.h"
#include "platform/input.h"
#include "platform/render_backend.h"
#include "reporting/devtools/DebugButton.h"
#include "world/traffic/GUIOptions.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSTrafficSpawner.h"

namespace {
#ifdef EXPECT_DEVELOPER_FLAVOUR
// The macro comes from the build of the test binary, while IsDeveloperBuild() comes from the code
// linked in. The first test asserts that the two agree; the others rely on it when they choose
// which behaviour to expect.
constexpr bool kDeveloper = true;
#else
constexpr bool kDeveloper = false;
#endif

// The fixture sets up the three things that deleting traffic looks for: a manager, a spawner and a
// container with a car in it. The null render backend records each frame's overlay, from which the
// tests read the drawn panels. The members depend on their order, since each one needs the harness
// and the GUI needs the render world.
struct TrafficDebugTest : ::testing::Test {
    EngineHarness harness;
    RenderWorld& world = RenderWorld::Install(harness.engine(), MakeNullRenderBackend());
    TSMainManager& manager = harness.Spawn<TSMainManager>();
    TSTrafficSpawner* spawner = nullptr;
    GameObject* container = nullptr;
    DebugButton& button = harness.Spawn<DebugButton>();

    TrafficDebugTest()
    {
        ImmediateGui::Install(harness.engine(), world);
        GameObject& object = harness->CreateGameObject("Spawner");
        spawner = &object.AddComponent<TSTrafficSpawner>();
        // Switched off before the first frame, so the spawner builds no fleet and the hand-made
        // container stays the only traffic in the scene.
        spawner->initializeOnStart = false;
        container = &harness->CreateGameObject("TrafficCarsContainer");
        harness->CreateGameObject("TS_car01", container->transform());
        harness.frames(1);
    }
    // Returns the texts of the last drawn frame in overlay order, leaving out items without text.
    // It shows nothing newer than that frame, so run one after every change. The cast holds
    // because the fixture installs the null backend itself.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const OverlayItem& item : static_cast<NullRenderBackend&>(world.backend()).lastFrame().overlay) {
            if (!item.text.empty()) texts.push_back(item.text);
        }
        return texts;
    }
};
}  // namespace

TEST_F(TrafficDebugTest, DeletingTrafficRemovesContainerSpawnerAndNetworkAtOnceInDeveloperBuildsOnly)
{
    ASSERT_EQ(IsDeveloperBuild(), kDeveloper);
    button.DeleteTraffic();
    // In a release build the call must leave the label empty and the scene as it was, so the rest
    // of the test does not apply.
    if (!kDeveloper) {
        EXPECT_TRUE(button.label.empty());
        EXPECT_NE(harness->Find("TrafficCarsContainer"), nullptr) << "a release build keeps its traffic";
        EXPECT_NE(harness->FindObjectOfType<TSTrafficSpawner>(), nullptr);
        return;
    }
    EXPECT_EQ(button.label, "DeleteTraffic off");
    // No frame has passed since the call, so a deferred destroy would still be found here.
    EXPECT_EQ(harness->Find("TrafficCarsContainer"), nullptr);
    EXPECT_EQ(harness->Find("TS_car01"), nullptr);
    // Passing true includes inactive objects, so a spawner that was merely switched off would fail
    // the check.
    EXPECT_EQ(harness->FindObjectOfType<TSTrafficSpawner>(true), nullptr);
    EXPECT_EQ(harness->FindObjectOfType<TSMainManager>(true), nullptr);
    button.DeleteTraffic();
    EXPECT_EQ(button.label, "DeleteTraffic on");
}

// Deletion is all or nothing: with the container gone, the spawner and the manager must both
// survive. The label flips all the same, so it tells which way the switch stands, not whether
// anything was deleted.
TEST_F(TrafficDebugTest, DeletingTrafficDoesNothingWhenAPartIsMissing)
{
    if (!kDeveloper) GTEST_SKIP() << "release flavour";
    harness->DestroyImmediate(*container);
    button.DeleteTraffic();
    EXPECT_EQ(button.label, "DeleteTraffic off");
    EXPECT_NE(harness->FindObjectOfType<TSTrafficSpawner>(), nullptr);
    EXPECT_NE(harness->FindObjectOfType<TSMainManager>(), nullptr);
}

// In a developer build the first press stores 37 and sets the range to 0, and the second puts 37
// back. In a release build both presses leave 37 alone.
TEST_F(TrafficDebugTest, SimplePhysicsKeepsTheCloseRangeAndGivesItBack)
{
    spawner->closerRange = 37.0f;
    button.OnlySimplePhysicsTraffic();
    EXPECT_EQ(spawner->closerRange, kDeveloper ? 0.0f : 37.0f);
    EXPECT_EQ(button.label, kDeveloper ? "OnlySimplePhysicsTraffic off" : "");
    // A failed EXPECT does not stop the test, so the range is set again to give the second press a
    // known start.
    spawner->closerRange = kDeveloper ? 0.0f : 37.0f;
    button.OnlySimplePhysicsTraffic();
    EXPECT_EQ(spawner->closerRange, 37.0f);
}

TEST_F(TrafficDebugTest, TheSpawnerPanelIsDrawnInDeveloperBuildsOnly)
{
    spawner->respawnUpSideDownTime = 2.5f;
    harness->CreateGameObject("GUIOptions").AddComponent<GUIOptions>();
    harness.frames(2);
    if (!kDeveloper) {
        EXPECT_TRUE(Texts().empty());
        return;
    }
    // Comparing the whole list also checks the order and that nothing else is drawn. The 2.5 is
    // the value set above, while 50 is the amount the spawner has without being told.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Target Amount of cars: 50", "Actual Amount of cars on scene: 50",
                                                 "Respawn Time 2.5", "Auto Respawn upside down cars?",
                                                 "Enable spawner?"}));
    EXPECT_EQ(spawner->amount, 50) << "the slider at rest keeps the amount";
    EXPECT_EQ(spawner->respawnUpSideDownTime, 2.5f);
}

TEST_F(TrafficDebugTest, TheTrafficSwitchesAreTogglesOfADebugPanelInDeveloperBuildsOnly)
{
    auto backend = MakeScriptedInputBackend();
    // The reference is taken before the backend is moved into the input system; ownership changes
    // hands but the object stays, so the test can go on scripting it.
    ScriptedInputBackend& pointer = *backend;
    Input::Install(harness.engine(), std::move(backend));
    spawner->closerRange = 37.0f;
    harness->CreateGameObject("TrafficDebugButton").AddComponent<DebugButton>();
    harness.frames(2);
    if (!kDeveloper) {
        EXPECT_TRUE(Texts().empty());
        return;
    }
    const std::vector<std::string> others{"Shaders on", "Publi on", "ComplexUI on", "VehicleDamage on", "muteSFX on"};
    // Each switch may appear only once, although the fixture has already spawned a DebugButton of
    // its own.
    std::vector<std::string> expected{"DeleteTraffic on", "OnlySimplePhysicsTraffic on"};
    expected.insert(expected.end(), others.begin(), others.end());
    EXPECT_EQ(Texts(), expected);
    // Rows count from 0, so row 1 is the second toggle and matches expected[1].
    const Rect row = ImmediateGui::Of(harness.engine())->RowRect(1);
    const Vector2 centre{row.x + row.width * 0.5f, row.y + row.height * 0.5f};
    // Press and release each get a frame of their own, so that the panel sees both; together they
    // make one click.
    pointer.TouchDown(0, centre);
    harness.frames(1);
    pointer.TouchUp(0, centre);
    harness.frames(1);
    EXPECT_EQ(spawner->closerRange, 0.0f);
    expected[1] = "OnlySimplePhysicsTraffic off";
    EXPECT_EQ(Texts(), expected);
}
