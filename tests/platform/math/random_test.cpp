/*
 * Pins the behaviour of two random generators: RandomGenerator, whose state can be saved, set and
 * reseeded, and SystemRandom, which is seeded on construction. Apart from one pair seeded by the
 * clock, the seeds and states are fixed, so the statistical checks repeat exactly from run to run.
 * Ranges are checked at their ends, with equal bounds and with reversed bounds, where the two
 * classes differ. A draw moves the state on, so the order and number of draws matter wherever two
 * sequences are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>

#include "platform/random.h"

TEST(RandomGenerator, SameSeedSameSequence)
{
    RandomGenerator first(1234), second(1234), other(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t value = first.NextUInt32();
        ASSERT_EQ(value, second.NextUInt32());
        // Once a difference is found, the short circuit stops drawing from other; one difference
        // is enough.
        differs = differs || value != other.NextUInt32();
    }
    EXPECT_TRUE(differs);
    const RandomGenerator::State saved = first.state();
    const float next = first.value();
    first.SetState(saved);
    EXPECT_EQ(first.value(), next);
    // first has drawn once more than second by now, so equal results depend on InitState replacing
    // the old state.
    first.InitState(1234);
    second.InitState(1234);
    EXPECT_EQ(first.Range(0, 1000), second.Range(0, 1000));
}

TEST(RandomGenerator, IntRangeExcludesItsMaximum)
{
    RandomGenerator generator(5);
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < 5000; ++i) {
        // Seven values, -3 to 3, share 5000 draws, about 714 each, so both ends should turn up.
        const int value = generator.Range(-3, 4);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, -3);
    EXPECT_EQ(highest, 3);
    EXPECT_EQ(generator.Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        // Reversed bounds act like 5 to 10, with 10 left out.
        const int swapped = generator.Range(10, 5);
        ASSERT_GE(swapped, 5);
        ASSERT_LT(swapped, 10);
        const int wide = generator.Range(INT_MIN, INT_MAX);   // the span does not overflow
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(RandomGenerator, FloatRangeIncludesBothEnds)
{
    RandomGenerator generator;
    // The next output's low 23 bits are all ones (then all zeros): value() is exactly 1 (then 0).
    generator.SetState({0u, 1u, 1u, 0x7FFFF0u});
    EXPECT_EQ(generator.Range(2.5f, 7.3f), 7.3f);
    // The state is set again because the previous draw moved it on.
    generator.SetState({0u, 1u, 1u, 0u});
    EXPECT_EQ(generator.Range(2.5f, 7.3f), 2.5f);
    generator.SetState({0u, 1u, 1u, 0x7FFFF0u});
    EXPECT_EQ(generator.value(), 1.0f);

    generator.InitState(77);
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const float value = generator.value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    // The mean of 20000 uniform draws has a standard error near 0.289 / sqrt(20000) = 0.002, so
    // 0.01 allows about five of them.
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.01);
}

TEST(RandomGenerator, PointsAndRotations)
{
    RandomGenerator generator(3);
    Vector3 surfaceSum;
    for (int i = 0; i < 4000; ++i) {
        ASSERT_LE(generator.insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        ASSERT_LE(generator.insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        const Vector3 onSurface = generator.onUnitSphere();
        ASSERT_NEAR(onSurface.magnitude(), 1.0f, 1e-5f);
        surfaceSum += onSurface;
        const Quaternion q = generator.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Evenly spread unit vectors nearly cancel: the mean of 4000 is typically 1 / sqrt(4000) =
    // 0.016 long.
    EXPECT_LT((surfaceSum / 4000.0f).magnitude(), 0.05f);   // spread all round, not bunched
}

TEST(SystemRandom, SeededSequencesRepeatAndRangesHold)
{
    SystemRandom first(20000), second(20000);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(first.Next(), second.Next());
    EXPECT_NE(SystemRandom(1).NextUInt64(), SystemRandom(2).NextUInt64());
    EXPECT_NE(SystemRandom().NextUInt64(), SystemRandom().NextUInt64());   // clock seeds differ

    SystemRandom random(42);
    bool sawNegative = false;
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < 5000; ++i) {
        const int below = random.Next(6);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 6);
        const int between = random.Next(-2, 3);
        lowest = std::min(lowest, between);
        highest = std::max(highest, between);
        const double fraction = random.NextDouble();
        ASSERT_GE(fraction, 0.0);
        ASSERT_LT(fraction, 1.0);
        ASSERT_GE(random.Next(), 0);
        ASSERT_LT(random.Next(), INT_MAX);
        ASSERT_LT(random.Next(INT_MIN, INT_MAX), INT_MAX);
        sawNegative = sawNegative || random.NextSigned32() < 0;
    }
    EXPECT_EQ(lowest, -2);
    EXPECT_EQ(highest, 2);
    EXPECT_TRUE(sawNegative);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-5), 0);
    EXPECT_EQ(random.Next(7, 7), 7);
    // Unlike RandomGenerator::Range, reversed bounds return the first argument.
    EXPECT_EQ(random.Next(9, 3), 9);
}

TEST(SystemRandom, ShuffleIsASeededPermutation)
{
    std::vector<int> items(50);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> shuffled = items, again = items;
    SystemRandom(8).Shuffle(shuffled);
    SystemRandom(8).Shuffle(again);
    EXPECT_EQ(shuffled, again);
    EXPECT_NE(shuffled, items);
    // Sorting back to 0..49 proves that no item was lost or doubled.
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, items);
    std::vector<int> empty;
    SystemRandom(1).Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}
