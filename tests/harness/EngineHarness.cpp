#include "EngineHarness.h"

#include <filesystem>
#include <random>

namespace {
std::string FreshFolder()
{
    std::random_device seed;
    const auto root = std::filesystem::temp_directory_path() / "torvane-tests";
    for (;;) {
        auto candidate = root / ("run-" + std::to_string(seed()) + std::to_string(seed()));
        std::error_code error;
        std::filesystem::create_directories(root, error);
        if (std::filesystem::create_directory(candidate, error)) return candidate.string();
    }
}
}  // namespace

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
    core = std::make_unique<Engine>(base);
}

EngineHarness::~EngineHarness()
{
    core.reset();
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
