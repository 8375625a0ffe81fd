#include <gtest/gtest.h>

#include "platform/low_memory_watch.h"

// The status is read every 5 s of real time and the notification comes once per crossing into low memory.
TEST(LowMemoryWatch, NotifiesOncePerCrossingIntoLowMemory)
{
    Engine engine;
    bool low = false;
    int reads = 0;
    engine.AddSystem(std::make_unique<LowMemoryWatch>(engine, [&] {
        ++reads;
        MemoryStatus status;
        status.lowMemory = low;
        return status;
    }));
    int notifications = 0;
    engine.lowMemory.Add(EventKey::Explicit(&notifications), [&] { ++notifications; });
    const auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) engine.Frame(0.1f);
    };
    run(1.0);
    EXPECT_EQ(reads, 1) << "once at the start, then every 5 s";
    low = true;
    run(5.0);
    EXPECT_EQ(notifications, 1);
    run(10.0);
    EXPECT_EQ(notifications, 1) << "still low: no second notification";
    low = false;
    run(5.0);
    low = true;
    run(5.0);
    EXPECT_EQ(notifications, 2) << "a new crossing";
}
