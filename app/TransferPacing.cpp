/*
 * Holds frames to their wall-clock length during a transfer by sleeping until the previous frame's
 * time is up.
 */
#include "TransferPacing.h"

#include <algorithm>
#include <thread>

void TransferPacing::BeforeFrame(bool transferUnderWay)
{
    const Clock::time_point now = Clock::now();
    if (!transferUnderWay) {
        pacing = false;
        return;
    }
    if (pacing) {
        const Clock::time_point due = previous + std::chrono::duration_cast<Clock::duration>(frame);
        if (now < due) std::this_thread::sleep_until(due);
    }
    pacing = true;
    // After a sleep the due time is the later one, as now was read before it; a late frame
    // restarts the schedule at now.
    previous = std::max(now, previous + std::chrono::duration_cast<Clock::duration>(frame));
}
