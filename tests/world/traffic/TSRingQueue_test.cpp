/*
 * Runs the same pushes and pops through the ring queue and a std::deque and compares front, size,
 * back and whole contents, so the deque defines the right answer.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "world/traffic/TSRingQueue.h"

// Pushes and pops that wrap the ring and make it grow while it has wrapped must keep first-in first-out order.
TEST(TSRingQueue, KeepsOrderAcrossWrapsAndGrowth)
{
    struct Step {
        int pushes;
        int pops;
    };
    // The steps leave 1, 1, 5, 6, 3, 10 and 2 items. The third goes past the four asked for at the
    // start, after earlier pops have moved the front on.
    const std::vector<Step> steps{{3, 2}, {3, 3}, {4, 0}, {6, 5}, {1, 4}, {9, 2}, {0, 8}};
    TSRingQueue<int> queue(4);
    std::deque<int> expected;
    int next = 0;
    for (const Step& step : steps) {
        for (int i = 0; i < step.pushes; ++i, ++next) {
            queue.push_back(next);
            expected.push_back(next);
        }
        for (int i = 0; i < step.pops; ++i) {
            ASSERT_EQ(queue.front(), expected.front());
            queue.pop_front();
            expected.pop_front();
        }
        ASSERT_EQ(queue.size(), expected.size());
        EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), std::vector<int>(expected.begin(), expected.end()));
        if (!expected.empty()) EXPECT_EQ(queue.back(), expected.back());
    }
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.begin(), queue.end());
}
