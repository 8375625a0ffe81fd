/*
 * Steps the engine through the frames of a run, each one timed by the summary, and leaves by
 * EndRun whatever stops it.
 */
#include "HeadlessRunner.h"

#include "RunEnd.h"
#include "platform/engine.h"

int RunHeadless(Engine& engine, const AppOptions& options, const std::function<void()>& beforeFrame,
                RunSummary::CarCount trafficCars)
{
    const std::optional<long> frameLimit = SimulatedFrames(options);   // none: until the game quits
    RunSummary summary(std::move(trafficCars));
    for (long frame = 0; !frameLimit || frame < *frameLimit; ++frame) {
        if (beforeFrame) beforeFrame();
        // Asked before and after the frame: the hook itself may quit, as a script's quit line
        // does, and that frame must not run.
        if (const auto reason = StopReason(engine)) return EndRun(engine, *reason, &summary);
        summary.Frame(engine, kHeadlessFrameSeconds);
        if (const auto reason = StopReason(engine)) return EndRun(engine, *reason, &summary);
    }
    return EndRun(engine, LimitReason(options), &summary);
}
