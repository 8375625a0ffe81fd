#include "HeadlessRunner.h"

#include <cmath>

#include "platform/engine.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
}

int RunHeadless(Engine& engine, const AppOptions& options, const std::function<void()>& beforeFrame)
{
    long frameLimit = -1;   // run until the game quits
    if (options.frames) frameLimit = *options.frames;
    if (options.seconds) frameLimit = static_cast<long>(std::ceil(*options.seconds / kFrameSeconds - 1e-9));
    for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
        if (beforeFrame) beforeFrame();
        if (engine.quitRequested()) break;
        engine.Frame(kFrameSeconds);
        if (engine.quitRequested()) break;
    }
    engine.Shutdown();
    return engine.exitCode();
}
