#include "EngineHarness.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "platform/run_wide_state.h"

namespace {
constexpr int kNameAttempts = 100;   // random names: a clash is rare, a hundred in a row means something is wrong
// Harnesses alive now: a second one beside the first (another engine of the same test) shares its run.
int liveHarnesses = 0;

// A new folder under the temporary root; when the root cannot be made or takes no new folder, the test stops with
// the reason instead of trying names for ever.
std::string FreshFolder()
{
    const auto root = std::filesystem::temp_directory_path() / "torvane-tests";
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (!std::filesystem::is_directory(root)) {
        throw std::runtime_error("the tests' temporary root " + root.string() + " cannot be made: " +
                                 (error ? error.message() : std::string("something else is in its place")));
    }
    std::random_device seed;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const auto candidate = root / ("run-" + std::to_string(seed()) + std::to_string(seed()));
        if (std::filesystem::create_directory(candidate, error)) return candidate.string();
        if (error) throw std::runtime_error("no folder can be made under " + root.string() + ": " + error.message());
    }
    throw std::runtime_error("no free folder name under " + root.string() + " after " +
                             std::to_string(kNameAttempts) + " tries");
}
}  // namespace

void ResetRunWideState()
{
    RunWideState::ResetAll();
}

EngineSettings EngineHarness::DefaultSettings(const std::string& dataDir)
{
    EngineSettings settings;
    settings.dataDir = dataDir;
    settings.logToStderr = false;
    return settings;
}

EngineHarness::EngineHarness() : EngineHarness(DefaultSettings({})) {}

EngineHarness::EngineHarness(EngineSettings settings) : folder(FreshFolder()), base(std::move(settings))
{
    if (base.dataDir.empty()) base.dataDir = folder;
    if (liveHarnesses == 0) ResetRunWideState();
    core = std::make_unique<Engine>(base);
    // The same test draws the same numbers on every run, so a failure shows again when it is run again.
    core->random().InitState(kRandomSeed);
    ++liveHarnesses;
}

EngineHarness::~EngineHarness()
{
    core.reset();
    if (--liveHarnesses == 0) ResetRunWideState();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void EngineHarness::frames(int count, float frameSeconds)
{
    for (int i = 0; i < count; ++i) {
        if (beforeFrame) beforeFrame();
        core->Frame(frameSeconds);
    }
}

void EngineHarness::seconds(double total, float frameSeconds)
{
    const int count = static_cast<int>(std::ceil(total / frameSeconds - 1e-6));
    frames(count, frameSeconds);
}

void EngineHarness::Restart()
{
    core.reset();
    core = std::make_unique<Engine>(base);
}
