/*
 * Plays a scripted scene step by step and compares, bit for bit, what happened in separate runs.
 * Record puts a HookJournal on the physics objects through Recorder::Survey, then repeats input,
 * one frame and another survey, so that pose hashes and hook lines gather in one
 * DeterminismRecord. Expect compares two such records, then starts this binary again with an
 * environment variable that names a file. The child meets that variable in its own Expect and
 * writes its record there; the parent parses the file, and FirstDifference turns each comparison
 * into a message.
 */
#include "DeterminismCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/input.h"
#include "platform/physics.h"

extern char** environ;

namespace {
// Set in the child process: where it writes its record.
constexpr const char* kRecordVariable = "TORVANE_DETERMINISM_RECORD";

// FNV-1a over the bit patterns, so -0.0 and 0.0 (or two NaNs) count as different.
class BitHash {
public:
    // Bytes go in lowest first, taken by shifts, so the machine's byte order has no say in the
    // result. Each byte is mixed in before the multiplication, which makes the order of the Add
    // calls part of the hash.
    void Add(std::uint32_t bits)
    {
        for (int i = 0; i < 4; ++i) {
            value = (value ^ ((bits >> (8 * i)) & 0xFFu)) * 0x100000001B3ull;
        }
    }
    void Add(float number) { Add(std::bit_cast<std::uint32_t>(number)); }
    void Add(const Vector3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Quaternion& q)
    {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    std::uint64_t value = 0xCBF29CE484222325ull;
};

std::string Hex(std::uint64_t value)
{
    // Sixteen digits and the closing null. The zero padding gives every hash the same width: 255
    // becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

class HookJournal;

// Journals on every object that can receive contact hooks, numbered in the order they were found (the
// scene's hierarchy order), so a line names objects the same way in every run.
class Recorder {
public:
    // One pass over the scene between steps: the hash of every object's world pose, and a journal on each object
    // that can receive hooks and has none yet (it journals from the next step on).
    std::uint64_t Survey(Engine& engine);
    // Puts the current step before the line. Two contacts of object 3 with object 5 in step 12
    // read "12 3.CollisionEnter #5 2 " and then the hash of the contacts.
    void Note(const std::string& line) { record.journal.push_back(std::to_string(step) + " " + line); }
    std::string NameOf(const GameObject& object) const;

    DeterminismRecord record;
    int step = 0;

private:
    void Track(GameObject& object);

    int nextId = 1;
};

// Turns the hooks its object receives into lines of the Recorder. Track sets both fields right
// after adding the component; `recorder` is a plain pointer, so the Recorder has to outlive the
// object.
class HookJournal final : public Component {
public:
    Recorder* recorder = nullptr;
    int id = 0;

protected:
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override { Note("CollisionEnter", collision); }
    void OnCollisionStay(const Collision& collision) override { Note("CollisionStay", collision); }
    void OnCollisionExit(const Collision& collision) override { Note("CollisionExit", collision); }

private:
    std::string Line(const char* hook, const Collider& other) const
    {
        return std::to_string(id) + "." + hook + " " + recorder->NameOf(other.gameObject());
    }
    void Note(const char* hook, const Collider& other) { recorder->Note(Line(hook, other)); }
    void Note(const char* hook, const Collision& collision)
    {
        // The contacts are hashed in the order they are listed, so the same points in another
        // order also count as a difference.
        BitHash hash;
        for (const ContactPoint& contact : collision.contacts) {
            hash.Add(contact.point);
            hash.Add(contact.normal);
            hash.Add(contact.separation);
        }
        hash.Add(collision.relativeVelocity);
        hash.Add(collision.impulse);
        recorder->Note(Line(hook, *collision.collider) + " " + std::to_string(collision.contactCount()) + " " +
                       Hex(hash.value));
    }
};

std::uint64_t Recorder::Survey(Engine& engine)
{
    BitHash hash;
    std::vector<GameObject*> hearing;
    // The walk only collects the objects. Journals are added after it, because AddComponent would
    // change the component lists while they are being read.
    engine.VisitLive(true, [&hash, &hearing](const GameObject& object) {
        hash.Add(object.transform().position());
        hash.Add(object.transform().rotation());
        for (const auto& component : object.GetAllComponents()) {
            if (component->isPendingDestroy()) continue;
            if (dynamic_cast<Collider*>(component.get()) || dynamic_cast<Rigidbody*>(component.get())) {
                // Reached through the component, the object can be changed, which the visitor's
                // const parameter does not allow. The break keeps an object with several colliders
                // from being listed twice.
                hearing.push_back(&component->gameObject());
                break;
            }
        }
        return true;
    });
    for (GameObject* object : hearing) Track(*object);
    return hash.value;
}

void Recorder::Track(GameObject& object)
{
    // Survey comes by after each step, so an object that already has its journal keeps it and its
    // number. One spawned during step 5 gets the next free number after that step and journals
    // from step 6.
    if (object.GetComponent<HookJournal>()) return;
    HookJournal& journal = object.AddComponent<HookJournal>();
    journal.recorder = this;
    journal.id = nextId++;
}

std::string Recorder::NameOf(const GameObject& object) const
{
    // An object met before a survey reached it has no number yet and appears under its quoted name
    // instead.
    const HookJournal* journal = object.GetComponent<HookJournal>();
    return journal ? "#" + std::to_string(journal->id) : "'" + object.name() + "'";
}

class BareStage final : public DeterminismStage {
public:
    EngineHarness& harness() override { return bare; }

private:
    EngineHarness bare;
};

std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, so a missing log only leaves the failure
    // message shorter.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string CurrentTestFilter()
{
    // GoogleTest has a current test only while one is running, so this must be called from within
    // a test.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
}

// This binary again, on the current test alone, with the record's path in its environment. Its output goes
// to a log that a failure quotes.
int RunChild(const std::filesystem::path& recordPath, const std::filesystem::path& logPath)
{
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = CurrentTestFilter();
    const std::string variable = std::string(kRecordVariable) + "=" + recordPath.string();
    // posix_spawn wants pointers to non-const characters. They point into the strings above, which
    // must stay alive and unchanged until the call returns.
    std::vector<char*> arguments = {const_cast<char*>(executable.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    std::vector<char*> environment = {const_cast<char*>(variable.c_str())};
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they were added: stdout is opened on the log first, then stderr
    // is made a copy of it. Both share one file position and so do not overwrite each other.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int failed = posix_spawn(&child, executable.c_str(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    // A child ended by a signal has no exit code and counts as -1, like one that could not be
    // started or waited for.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ChildRun {
    bool ran = false;
    DeterminismRecord record;
    std::string why;
};

ChildRun RecordInChildProcess()
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array; `made`
    // points into it.
    char pattern[] = "/tmp/torvane-determinism-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return {false, {}, "no temporary folder for the child's record"};
    const std::filesystem::path folder = made;
    const std::filesystem::path recordPath = folder / "record.txt";
    const std::filesystem::path logPath = folder / "child.log";
    ChildRun run;
    const int code = RunChild(recordPath, logPath);
    // Exit code 0 alone is not enough: a child that ended well without reaching Expect leaves no
    // record. The file is read here, before the folder is removed below.
    if (code == 0 && std::filesystem::exists(recordPath)) {
        run.ran = true;
        run.record = DeterminismRecord::Parse(ReadFile(recordPath));
    } else {
        run.why = "the child process ended with " + std::to_string(code) + ":\n" + ReadFile(logPath);
    }
    std::error_code ignored;
    // With an error code passed in, a failed clean-up does not throw and the result still reaches
    // the caller.
    std::filesystem::remove_all(folder, ignored);
    return run;
}
}   // namespace

// One entry to a line, poses before hooks, each with a five-character prefix that Parse tells them
// apart by.
std::string DeterminismRecord::Serialize() const
{
    std::string text;
    for (std::uint64_t hash : poseHashes) text += "pose " + Hex(hash) + "\n";
    for (const std::string& line : journal) text += "hook " + line + "\n";
    return text;
}

DeterminismRecord DeterminismRecord::Parse(std::string_view text)
{
    DeterminismRecord record;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline is still read, and the empty view then ends the loop.
        // Lines with neither prefix are passed over.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.starts_with("pose ")) record.poseHashes.push_back(std::stoull(std::string(line.substr(5)), nullptr, 16));
        if (line.starts_with("hook ")) record.journal.emplace_back(line.substr(5));
    }
    return record;
}

DeterminismRecord DeterminismCheck::Record(const DeterminismScript& script)
{
    Recorder recorder;   // outlives the engine, whose journals point at it
    const std::unique_ptr<DeterminismStage> stage = script.makeStage ? script.makeStage() : std::make_unique<BareStage>();
    EngineHarness& harness = stage->harness();
    Engine& engine = harness.engine();
    script.buildScene(engine);
    // Read after buildScene, so a step length set by the scene counts. A frame of exactly this
    // length is what gives one physics step per frame.
    const float step = engine.time().fixedDeltaTime();
    // Puts the journals in place before step 0, so that its hooks are caught too; the hash of the
    // starting poses is not kept.
    recorder.Survey(engine);
    // The recorder's own field is the loop counter, so hooks that arrive during the frame are
    // stamped with the step being run.
    for (recorder.step = 0; recorder.step < script.steps; ++recorder.step) {
        if (script.applyInput) script.applyInput(engine, recorder.step);
        harness.frames(1, step);
        recorder.record.poseHashes.push_back(recorder.Survey(engine));
    }
    return recorder.record;
}

DeterminismRecord DeterminismCheck::Expect(const DeterminismScript& script)
{
    DeterminismRecord first = Record(script);
    // Only the child has this variable. Returning here keeps it from starting a child of its own,
    // and the rest of the test then checks the child's record too; a failure there makes the exit
    // code non-zero.
    if (const char* path = std::getenv(kRecordVariable)) {
        std::ofstream out(path, std::ios::binary);
        out << first.Serialize();
        // Closed before the check, because buffered text may fail to reach the disk only when it
        // is flushed.
        out.close();
        EXPECT_TRUE(out) << "the record could not be written to " << path;
        return first;
    }
    const DeterminismRecord again = Record(script);
    EXPECT_EQ(FirstDifference(first, again), "") << "the second run in this process";
    const ChildRun child = RecordInChildProcess();
    EXPECT_TRUE(child.ran) << child.why;
    if (child.ran) {
        EXPECT_EQ(FirstDifference(first, child.record), "") << "the run in a child process";
    }
    return first;
}

// Poses come first, so a hook difference is reported only when every pose hash matches. Lengths
// are compared after the shared part: 100 steps against 90 that agree so far gives "100 steps
// against 90".
std::string DeterminismCheck::FirstDifference(const DeterminismRecord& expected, const DeterminismRecord& actual)
{
    const std::size_t steps = std::min(expected.poseHashes.size(), actual.poseHashes.size());
    for (std::size_t i = 0; i < steps; ++i) {
        if (expected.poseHashes[i] != actual.poseHashes[i]) return "poses part after step " + std::to_string(i);
    }
    if (expected.poseHashes.size() != actual.poseHashes.size()) {
        return std::to_string(expected.poseHashes.size()) + " steps against " + std::to_string(actual.poseHashes.size());
    }
    const std::size_t lines = std::min(expected.journal.size(), actual.journal.size());
    for (std::size_t i = 0; i < lines; ++i) {
        if (expected.journal[i] != actual.journal[i]) {
            return "hook " + std::to_string(i) + ": \"" + expected.journal[i] + "\" against \"" + actual.journal[i] + "\"";
        }
    }
    if (expected.journal.size() != actual.journal.size()) {
        return std::to_string(expected.journal.size()) + " hooks against " + std::to_string(actual.journal.size());
    }
    return {};
}

void PressKeyHolds(ScriptedInputBackend& input, std::span<const KeyHold> holds, int step)
{
    // A hold from 3 to 5 covers steps 3 and 4. Holds are applied in list order, so when one hold
    // of a key ends at the step where the next begins, the earlier must be listed first for the
    // key to end up pressed.
    for (const KeyHold& hold : holds) {
        if (step == hold.from) input.PressKey(hold.key);
        if (step == hold.to) input.ReleaseKey(hold.key);
    }
}
