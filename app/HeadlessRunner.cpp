#include "HeadlessRunner.h"

#include "RunEnd.h"
#include "platform/engine.h"

int RunHeadless(Engine& engine, const AppOptions& options, const std::function<void()>& beforeFrame)
{
    const std::optional<long> frameLimit = SimulatedFrames(options);   // none: until the game quits
    for (long frame = 0; !frameLimit || frame < *frameLimit; ++frame) {
        if (beforeFrame) beforeFrame();
        if (const auto reason = StopReason(engine)) return EndRun(engine, *reason);
        engine.Frame(kHeadlessFrameSeconds);
        if (const auto reason = StopReason(engine)) return EndRun(engine, *reason);
    }
    return EndRun(engine, LimitReason(options));
}
