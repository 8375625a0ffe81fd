// One frame of the driving session's own work on a driven car, headless: the HUD's four control relays, the
// stuck check and a milestone check over the car catalogue's list. Target: under 30 µs a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "actionphase/DriveRun.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

static void BM_SessionFrame(benchmark::State& state)
{
    DriveRun drive;
    drive.LoadDrive();
    if (!drive.UntilCar()) {
        state.SkipWithError("no car");
        return;
    }
    UIHUD& hud = *UIActionPhaseLogic::instance()->uiHud();
    ManagerCarInfo& catalogue = *ManagerCarInfo::instance();
    for (int i = 0; i < 60; ++i) catalogue.distanceMilestonesList.push_back({CarID::car_005, 1000 + 500 * i, 0.1f});
    PlayerInfo_DAO& record = drive.profileRun.record();
    float meters = 0.0f;
    for (auto _ : state) {
        hud.Steer_Update(0.3f);
        hud.Gas_Update(1.0f);
        hud.Brake_Update(0.0f);
        hud.HandBrake_Update(0.0f);
        hud.CheckStuck();
        meters += 2.0f;
        record._totalMetersDriven_low = meters;
        hud.CheckDistanceMilestones();
    }
}
BENCHMARK(BM_SessionFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
