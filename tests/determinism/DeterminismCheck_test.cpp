// The determinism check itself: it must see a run that comes out differently, say where, and carry a record
// through the child process's file unchanged.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "DeterminismCheck.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace {
// A box dropped on a floor, with a trigger it falls through; `shift` moves where it starts.
DeterminismScript Drop(const float* shift)
{
    DeterminismScript script;
    script.steps = 60;
    script.buildScene = [shift](Engine& engine) {
        AddPhysics(engine);
        GameObject& floor = engine.CreateGameObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        GameObject& zone = engine.CreateGameObject("Zone");
        zone.transform().SetPosition({0, 1, 0});
        zone.AddComponent<BoxCollider>().SetIsTrigger(true);
        GameObject& box = engine.CreateGameObject("Box");
        box.transform().SetPosition({*shift, 3, 0});
        box.AddComponent<BoxCollider>();
        box.AddComponent<Rigidbody>();
    };
    return script;
}
}   // namespace

TEST(DeterminismCheck, ARunThatComesOutDifferentlyIsCaughtAtItsFirstStep)
{
    float shift = 0.0f;
    const DeterminismScript script = Drop(&shift);
    const DeterminismRecord first = DeterminismCheck::Record(script);
    EXPECT_EQ(DeterminismCheck::FirstDifference(first, DeterminismCheck::Record(script)), "");
    ASSERT_EQ(first.poseHashes.size(), 60u);
    EXPECT_FALSE(first.journal.empty());

    shift = 1e-6f;
    EXPECT_EQ(DeterminismCheck::FirstDifference(first, DeterminismCheck::Record(script)), "poses part after step 0");

    DeterminismRecord reordered = first;
    std::swap(reordered.journal[0], reordered.journal[1]);
    EXPECT_EQ(DeterminismCheck::FirstDifference(first, reordered).rfind("hook 0: ", 0), 0u);
    reordered.journal = {first.journal.begin(), first.journal.end() - 1};
    EXPECT_EQ(DeterminismCheck::FirstDifference(first, reordered),
              std::to_string(first.journal.size()) + " hooks against " + std::to_string(first.journal.size() - 1));
}

TEST(DeterminismCheck, ARecordComesBackFromItsTextUnchanged)
{
    float shift = 0.0f;
    const DeterminismRecord record = DeterminismCheck::Record(Drop(&shift));
    EXPECT_EQ(DeterminismRecord::Parse(record.Serialize()), record);
    const DeterminismRecord odd{{0u, ~0ull}, {"0 1.TriggerEnter 'a name with spaces'", ""}};
    EXPECT_EQ(DeterminismRecord::Parse(odd.Serialize()), odd);
}

// Asked to write its record where no file can be made (a test name with a "/" given as the path, say), the check
// says so instead of leaving the caller with no record and a pass.
TEST(DeterminismCheck, ARecordThatCannotBeWrittenFailsTheTest)
{
    float shift = 0.0f;
    const DeterminismScript script = Drop(&shift);
    ::setenv("TORVANE_DETERMINISM_RECORD", "/nonexistent-folder/Challenge/Radar", 1);
    EXPECT_NONFATAL_FAILURE(DeterminismCheck::Expect(script), "could not be written to /nonexistent-folder/Challenge/Radar");
    ::unsetenv("TORVANE_DETERMINISM_RECORD");
}
