#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "EngineHarness.h"
#include "RunUntil.h"

namespace {
// Points the system's temporary folder elsewhere for one scope.
class TemporaryRootAt {
public:
    explicit TemporaryRootAt(const std::string& folder)
    {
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
}  // namespace

TEST(EngineHarness, AFreshFolderGivesUpWithTheReasonWhenItsRootCannotBeMade)
{
    EngineHarness scratch;
    std::ofstream(scratch.dataDir() + "/torvane-tests") << "a file where the tests' folders go";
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
