// The start of a drive, headless: loading the driving scene LV_02Game with the city sector, through the scene
// start and the safe spawn, up to the frame that announces the car (NewCarInput). Target: under 300 ms.
// The profile, the car catalogue and the save manager are started before each timed run and torn down after.
#include <benchmark/benchmark.h>

#include <memory>

#include "actionphase/DriveRun.h"

static void BM_DriveStartUpToNewCarInput(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto drive = std::make_unique<DriveRun>();
        bool arrived = false;
        const EventKey key = EventKey::Explicit(&arrived);
        ActionPhaseLogic::NewCarInput.Add(key, [&arrived](ZAV_CarInput*) { arrived = true; });
        state.ResumeTiming();

        drive->LoadDrive();
        for (int frame = 0; frame < 60 && !arrived; ++frame) drive->harness().frames(1);

        state.PauseTiming();
        if (!arrived) state.SkipWithError("no car within 60 frames");
        ActionPhaseLogic::NewCarInput.Remove(key);
        drive.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DriveStartUpToNewCarInput)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
