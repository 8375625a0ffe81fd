#include "WindowRunner.h"

#include <chrono>
#include <thread>

#include "RunEnd.h"
#include "Screenshot.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/window.h"

namespace {

using Clock = std::chrono::steady_clock;
// How often a minimised game looks for its window coming back.
constexpr auto kPausedPoll = std::chrono::milliseconds(20);

// Sleeps until the next frame is due; a frame that ran late moves the schedule instead of rushing to catch up.
void Pace(Clock::time_point& due, int targetFrameRate)
{
    if (targetFrameRate <= 0) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    due += period;
    const auto now = Clock::now();
    if (due < now - period) {
        due = now;
        return;
    }
    std::this_thread::sleep_until(due);
}

// A synced swap paces the loop by itself, unless the display only claims to sync (Xvfb, off-screen drivers): a
// loop running well past the refresh rate for a second stops trusting it.
class SyncCheck {
public:
    void CountFrame(int refreshRate)
    {
        ++frames;
        const auto now = Clock::now();
        if (now - windowStart < std::chrono::seconds(1)) return;
        if (frames > refreshRate * 3 / 2) trusted = false;
        frames = 0;
        windowStart = now;
    }
    bool trusted = true;

private:
    int frames = 0;
    Clock::time_point windowStart = Clock::now();
};

// The game switches vertical sync through the quality settings; the window follows.
void FollowVSync(Engine& engine, Window& window, int& applied)
{
    const RenderWorld* world = RenderWorld::Of(engine);
    if (!world || world->quality().vSyncCount == applied) return;
    applied = world->quality().vSyncCount;
    window.SetVSync(applied > 0);
}

}  // namespace

int RunWindowed(Engine& engine, Window& window, const AppOptions& options, const std::function<void()>& beforeFrame,
                RunSummary::CarCount trafficCars)
{
    RunSummary summary(std::move(trafficCars));
    const RunSummary* told = options.stats ? &summary : nullptr;
    long frameLimit = options.frames ? *options.frames : -1;
    const double secondsLimit = options.seconds ? *options.seconds : -1.0;
    const auto start = Clock::now();
    auto last = start;
    auto due = start;
    SyncCheck sync;
    int appliedVSync = -1;
    for (long frame = 0; frameLimit < 0 || frame < frameLimit;) {
        // The pump is the only step that quits for the window: a quit that appears in it is the close button.
        const bool quitBefore = engine.quitRequested();
        window.PumpEvents();
        if (!quitBefore && engine.quitRequested()) return EndRun(engine, "the window was closed", told);
        FollowVSync(engine, window, appliedVSync);
        if (beforeFrame) beforeFrame();
        if (const auto reason = StopReason(engine)) return EndRun(engine, *reason, told);
        const auto now = Clock::now();
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        summary.Frame(engine, delta);   // paused: real time only
        if (const auto reason = StopReason(engine)) return EndRun(engine, *reason, told);
        if (secondsLimit >= 0.0 && std::chrono::duration<double>(Clock::now() - start).count() >= secondsLimit) break;
        if (engine.isPaused()) {
            std::this_thread::sleep_for(kPausedPoll);
            due = Clock::now();
            continue;
        }
        ++frame;
        // With vertical sync the refresh paces the frames and the target frame rate is not used: waiting for
        // both would halve the rate.
        sync.CountFrame(window.refreshRate());
        if (!(window.vSync() && sync.trusted)) Pace(due, engine.targetFrameRate());
    }
    if (FrameScreenshot* screenshot = engine.GetSystem<FrameScreenshot>()) screenshot->ReportWhenNotTaken();
    return EndRun(engine, LimitReason(options), told);
}
