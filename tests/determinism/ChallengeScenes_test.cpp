// One challenge scene of each kind, entered from a free drive in the city as the challenge panel enters it: the
// scene loads over the drive, its manager spawns the car at the start, the start button is pressed as soon as
// the car is there, and a fixed pattern of keys drives the course (through the radar traps, the trial's
// checkpoints, into the destruction groups). The same run must come out the same in this process and in another.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../actionphase/DriveRun.h"
#include "DeterminismCheck.h"
#include "actionphase/challenges/ChallengeRun.h"
#include "actionphase/challenges/CrashableInGameManager.h"
#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/challenges/TrialInGameManager.h"
#include "vehicle/physics/VehicleRandom.h"

namespace {
constexpr int kSteps = 460;   // 9.2 s of fixed steps
constexpr int kGasFrom = 30;

class ChallengeStage final : public DeterminismStage {
public:
    explicit ChallengeStage(ChallengeID id) { ChallengeRun::AddToCatalogue(drive, id, {"", "car_000", 0, 1800, 0, 0}); }
    EngineHarness& harness() override { return drive.harness(); }
    DriveRun drive;
};

// What the run did, for the checks that it played the challenge.
struct ChallengeTrace {
    int enteredAt = -1;   // the step the challenge scene was loaded
    int startedAt = -1;   // the step the start button was pressed
    ChallengeState endState = ChallengeState::TravellingCam;
    int progress = 0;     // traps, checkpoints or groups passed
};

struct Case {
    ChallengeID id;
    std::function<int(const ChallengeInGameManager&)> progress;
    std::vector<KeyHold> holds;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << EnumName(c.id).value_or("unknown");
}

int TrapsPassed(const ChallengeInGameManager& manager)
{
    const std::vector<float>& speeds = dynamic_cast<const RadarInGameManager&>(manager).radar_velocities;
    return static_cast<int>(std::count_if(speeds.begin(), speeds.end(), [](float speed) { return speed > 0.0f; }));
}

// Gas straight down the radar and trial courses, through the traps and the checkpoints; into the destruction
// groups, which stand either side of the lane, by a swerve right, left and right again.
const Case kCases[] = {
    {ChallengeID::radar_1, TrapsPassed, {{KeyCode::W, kGasFrom, kSteps}}},
    {ChallengeID::trial_1, [](const ChallengeInGameManager& m) { return dynamic_cast<const TrialInGameManager&>(m).currentWayPoint; },
     {{KeyCode::W, kGasFrom, kSteps}}},
    {ChallengeID::destruction_1, [](const ChallengeInGameManager& m) { return dynamic_cast<const CrashableInGameManager&>(m).TotalCrashed; },
     {{KeyCode::W, kGasFrom, kSteps}, {KeyCode::D, 150, 156}, {KeyCode::A, 156, 168}, {KeyCode::D, 174, 180}}},
};

bool ChallengeCarArrived(const DriveRun& drive)
{
    return drive.scenes->spawnPoint && drive.scenes->spawnPoint->cameFrom == CarSpawnPointType::Challenge;
}

// Enters the challenge once the free drive has its car, and presses the start button once the challenge's car is
// at the start.
void PlayChallenge(DriveRun& drive, const Case& c, ChallengeTrace& trace, int step)
{
    if (trace.enteredAt < 0) {
        if (!drive.driver() || !drive.driver()->PlayerCar) return;
        drive.scenes->LoadAdditiveScene(ManagerScenes::GetChallengeSceneToLoad(c.id));
        trace.enteredAt = step;
        return;
    }
    ChallengeInGameManager* manager = ChallengeInGameManager::instance();
    if (!manager) return;
    if (trace.startedAt < 0 && ChallengeCarArrived(drive) && manager->GetState() == ChallengeState::TravellingCam) {
        manager->InitClick();
        trace.startedAt = step;
    }
    trace.endState = manager->GetState();
    trace.progress = c.progress(*manager);
}

DeterminismScript ChallengeDrive(const Case& c, const std::shared_ptr<ChallengeTrace>& trace)
{
    const auto drive = std::make_shared<DriveRun*>(nullptr);
    DeterminismScript script;
    script.steps = kSteps;
    script.makeStage = [drive, id = c.id] {
        auto stage = std::make_unique<ChallengeStage>(id);
        *drive = &stage->drive;
        return stage;
    };
    script.buildScene = [trace](Engine& engine) {
        *trace = {};
        engine.random().InitState(11);
        VehicleRandom::Seed(11);
        ManagerScenes::instance()->LoadActionPhase();
    };
    script.applyInput = [drive, trace, c](Engine&, int step) {
        PlayChallenge(**drive, c, *trace, step);
        PressKeyHolds(*(*drive)->input, c.holds, step);
    };
    return script;
}
}   // namespace

// One test a kind: the determinism check re-runs the current test alone in its child process.
class ChallengeKinds : public ::testing::TestWithParam<Case> {};

TEST_P(ChallengeKinds, AKeyDrivenRunRepeatsBitForBit)
{
    const auto trace = std::make_shared<ChallengeTrace>();
    DeterminismCheck::Expect(ChallengeDrive(GetParam(), trace));
    // The run has to be a challenge run: entered, started before the gas, played and scored on the course.
    ASSERT_GE(trace->enteredAt, 0) << "no car in the free drive to enter from";
    ASSERT_GE(trace->startedAt, 0) << "the challenge's car never arrived at the start";
    EXPECT_LT(trace->startedAt, kGasFrom);
    EXPECT_EQ(trace->endState, ChallengeState::Playing);
    EXPECT_GT(trace->progress, 0);
}

INSTANTIATE_TEST_SUITE_P(Determinism, ChallengeKinds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& kind) {
                             return std::string(EnumName(kind.param.id).value_or("unknown"));
                         });
