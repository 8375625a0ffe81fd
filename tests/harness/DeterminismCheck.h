// Same inputs, same game. A scene is built in a fresh headless engine and driven by a fixed input script, one
// physics step per frame; the record of the run is what game code could see differ: the world pose of every
// object after each step (hashed bit for bit) and the journal of trigger and collision hooks in the order they
// came. Expect() runs the script twice in this process and once more in a child process (this test binary,
// re-run on the current test alone) and expects the three records to be identical.
//
// Any scene kind can be checked this way: the script brings its own scene builder and inputs, and, where the
// scene needs the game around its engine, the stage it plays on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_code.h"

class Engine;
class EngineHarness;
class ScriptedInputBackend;

// A key the script holds over a range of steps.
struct KeyHold {
    KeyCode key;
    int from;   // pressed before this step
    int to;     // released before this step
};

// Presses and releases the keys whose holds start or end at this step.
void PressKeyHolds(ScriptedInputBackend& input, std::span<const KeyHold> holds, int step);

// What one run plays on: the harness whose engine the run steps, and whatever must live as long as that engine
// (a game host, managers, a data folder).
class DeterminismStage {
public:
    virtual ~DeterminismStage() = default;
    virtual EngineHarness& harness() = 0;
};

struct DeterminismScript {
    // Makes the stage of one run, afresh for every run; without it a run plays on a bare headless engine.
    std::function<std::unique_ptr<DeterminismStage>()> makeStage;
    // Fills the fresh engine before the first step: its systems, the scene, its objects, the seeds of any
    // random stream the game reads.
    std::function<void(Engine& engine)> buildScene;
    // Sets the inputs of step `step` (from 0) just before it runs.
    std::function<void(Engine& engine, int step)> applyInput;
    int steps = 1000;
};

struct DeterminismRecord {
    std::vector<std::uint64_t> poseHashes;   // one per step: every object's world pose after it
    std::vector<std::string> journal;        // one line per hook received, in delivery order

    std::string Serialize() const;
    static DeterminismRecord Parse(std::string_view text);
    friend bool operator==(const DeterminismRecord&, const DeterminismRecord&) = default;
};

class DeterminismCheck {
public:
    static DeterminismRecord Record(const DeterminismScript& script);
    // Returns the first run's record, for checks that the run did what the test meant. In the child process
    // that Expect starts, it records the script once and hands the record back to the parent instead.
    static DeterminismRecord Expect(const DeterminismScript& script);
    // Where two records first part, for a failure message; empty when they are the same.
    static std::string FirstDifference(const DeterminismRecord& expected, const DeterminismRecord& actual);
};
