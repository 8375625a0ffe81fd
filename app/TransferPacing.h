// While an asset-pack download moves bytes, a run on simulated time gives each frame at least its length of
// wall time, so what the game times during the download (a stall, a skip time-out) counts real seconds and the
// transfer gets the time the frames say has passed. Otherwise frames run as fast as the machine allows.
#pragma once

#include <chrono>

class TransferPacing {
public:
    explicit TransferPacing(double frameSeconds) : frame(std::chrono::duration<double>(frameSeconds)) {}
    // Before a frame: waits out the rest of the previous frame's wall time while a transfer is under way.
    void BeforeFrame(bool transferUnderWay);

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> frame;
    Clock::time_point previous{};
    bool pacing = false;
};
