// The stuck-car respawn: stuck reports add up inside the 5 s window their first one opens; 3 s of them put the
// car back at the nearest checkpoint, or in place when there is none.
#include <gtest/gtest.h>

#include <vector>

#include "EngineHarness.h"
#include "actionphase/driving/AutoRespawn.h"
#include "actionphase/hud/UIHUD.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
class RecordingCarInput : public ZAV_CarInput {
public:
    void RespawnAtPoint(Vector3 pos, Quaternion) override { atPoints.push_back(pos); }
    void RespawnBehaviour() override { ++inPlace; }

    std::vector<Vector3> atPoints;
    int inPlace = 0;
};

struct StuckCar : ::testing::Test {
    EngineHarness harness;
    RecordingCarInput* car = nullptr;
    AutoRespawn* respawn = nullptr;
    int respawned = 0;

    void SetUp() override
    {
        GameObject& carObject = harness.engine().CreateGameObject("Car");
        carObject.transform().SetPosition({10.0f, 0.0f, 0.0f});
        car = &carObject.AddComponent<RecordingCarInput>();
        respawn = &harness.engine().CreateGameObject("AutoRespawn").AddComponent<AutoRespawn>();
        respawn->carInput = car;
        AutoRespawn::AutoRespawned.Add(EventKey::Explicit(this), [this] { ++respawned; });
        harness.frames(1);
    }

    void Checkpoints(const std::vector<Vector3>& positions)
    {
        std::vector<Ref<GameObject>> points;
        for (const Vector3& position : positions) {
            GameObject& point = harness.engine().CreateGameObject("Checkpoint");
            point.transform().SetPosition(position);
            points.emplace_back(&point);
        }
        respawn->UpdateCheckpoints(std::move(points));
    }
    // A stuck report on each of `count` frames, as the HUD sends them.
    void StuckFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            UIHUD::CarStuck.Raise();
            harness.frames(1);
        }
    }
    // Reports frame by frame until the car is put back; the number of reports it took (0: never within 6 s).
    int ReportsUntilRespawn()
    {
        for (int reports = 1; reports <= 360; ++reports) {
            UIHUD::CarStuck.Raise();
            if (!car->atPoints.empty() || car->inPlace > 0) return reports;
            harness.frames(1);
        }
        return 0;
    }
};
}  // namespace

TEST_F(StuckCar, ThreeSecondsOfReportsRespawnAtTheNearestCheckpointTheEarlierOnATie)
{
    struct Case { std::vector<Vector3> checkpoints; Vector3 expected; };
    const Case cases[] = {
        {{{500.0f, 0.0f, 0.0f}}, {500.0f, 0.0f, 0.0f}},                                    // one: always it
        {{{0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}}, {0.0f, 0.0f, 0.0f}},                   // 10 m either way
        {{{100.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}}, {12.0f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.x);
        car->atPoints.clear();
        respawned = 0;
        harness.seconds(AutoRespawn::kWindowSeconds + 0.1);   // a fresh window
        Checkpoints(c.checkpoints);
        const int reports = ReportsUntilRespawn();
        EXPECT_GE(reports, 179) << "3 s of reports at 60 frames a second";
        EXPECT_LE(reports, 181);
        ASSERT_EQ(car->atPoints.size(), 1u);
        EXPECT_EQ(car->atPoints[0], c.expected);
        EXPECT_EQ(respawned, 0) << "raised a frame after the respawn";
        harness.frames(1);
        EXPECT_EQ(respawned, 1);
        EXPECT_FLOAT_EQ(respawn->stuckTime, 0.0f) << "the count starts again";
    }
}

TEST_F(StuckCar, ReportsSpreadOverMoreThanTheWindowNeverRespawn)
{
    Checkpoints({{0.0f, 0.0f, 0.0f}});
    for (int second = 0; second < 12; ++second) {   // half of every second stuck: 2.5 s in each 5 s window
        StuckFrames(30);
        harness.frames(30);
    }
    EXPECT_TRUE(car->atPoints.empty());
    EXPECT_EQ(respawned, 0);
}

TEST_F(StuckCar, SwitchedOffTheReportsCountNothingAndSwitchedOnTheCountStartsFromNothing)
{
    Checkpoints({{0.0f, 0.0f, 0.0f}});
    StuckFrames(120);
    respawn->ToggleShouldRespawn(false);
    StuckFrames(120);
    EXPECT_FLOAT_EQ(respawn->stuckTime, 0.0f);
    EXPECT_TRUE(car->atPoints.empty());
    respawn->ToggleShouldRespawn(true);
    UIHUD::CarStuck.Raise();
    EXPECT_FLOAT_EQ(respawn->stuckTime, EngineHarness::kFrameSeconds);
}

TEST_F(StuckCar, WithoutCheckpointsTheCarRespawnsInPlaceAndTheEventComesFirst)
{
    std::vector<int> order;
    AutoRespawn::AutoRespawned.Add(EventKey::Explicit(&order), [&] { order.push_back(car->inPlace); });
    EXPECT_GT(ReportsUntilRespawn(), 0);
    EXPECT_EQ(car->inPlace, 1);
    EXPECT_EQ(order, std::vector<int>{0});
    respawn->carInput.reset();
    StuckFrames(200);
    EXPECT_EQ(car->inPlace, 1) << "no car input: nothing";
}
