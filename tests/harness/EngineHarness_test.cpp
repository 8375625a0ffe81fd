/*
 * Checks when EngineHarness resets run-wide state, how it fails when its temporary root is
 * blocked, and that RunUntil both succeeds and gives up. RunCounter stands in for a class with
 * run-wide state, and TemporaryRootAt redirects TMPDIR, from which the harness's folder root is
 * derived.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "EngineHarness.h"
#include "RunUntil.h"
#include "platform/run_wide_state.h"

namespace {
// Points the system's temporary folder elsewhere for one scope.
class TemporaryRootAt {
public:
    explicit TemporaryRootAt(const std::string& folder)
    {
        // Copied at once, since the setenv below may invalidate the pointer that getenv returned.
        if (const char* value = std::getenv("TMPDIR")) saved = value;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryRootAt()
    {
        if (saved.empty()) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", saved.c_str(), 1);
        }
    }

private:
    std::string saved;
};

class RunCounter {
public:
    static inline int value = 0;
    static void ResetForNewRun() { value = 0; }
    TORVANE_RUN_WIDE_STATE(RunCounter);
};
}  // namespace

// A test's first harness starts from a fresh run; an engine made beside it shares that run; the state the run left
// is gone once its last harness is.
TEST(EngineHarness, TheFirstHarnessStartsARunThatEndsWithTheLast)
{
    // Set before any harness lives, so the 0 expected below can only come from the reset in the
    // first constructor.
    RunCounter::value = 3;
    {
        EngineHarness first;
        EXPECT_EQ(RunCounter::value, 0);
        RunCounter::value = 4;
        {
            const EngineHarness second;
            EXPECT_EQ(RunCounter::value, 4);
        }
        EXPECT_EQ(RunCounter::value, 4) << "the first harness still runs";
    }
    EXPECT_EQ(RunCounter::value, 0);
}

TEST(EngineHarness, AFreshFolderGivesUpWithTheReasonWhenItsRootCannotBeMade)
{
    EngineHarness scratch;
    // The unnamed stream closes at the end of this statement, so the file is in place before the
    // next harness looks for its root.
    std::ofstream(scratch.dataDir() + "/torvane-tests") << "a file where the tests' folders go";
    // Declared after `scratch`, so TMPDIR is restored before the folder it points to is removed.
    const TemporaryRootAt root(scratch.dataDir());
    try {
        EngineHarness harness;
        ADD_FAILURE() << "a harness made its folder at " << harness.dataDir();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("torvane-tests cannot be made"), std::string::npos) << error.what();
    }
}

TEST(RunUntil, HoldsOnceAnotherThreadIsDoneAndGivesUpAtItsDeadline)
{
    std::atomic<bool> done{false};
    std::thread worker([&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done = true;
    });
    EXPECT_TRUE(RunUntil([&done] { return done.load(); }, 10.0));
    worker.join();
    EXPECT_FALSE(RunUntil([] { return false; }, 0.05));
}
