// A game harness with the platform objects the start-up reaches (crash reporter, preference store), the
// crash-report file read back as JSON lines, and every static start-up state reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameHarness.h"
#include "RunUntil.h"
#include "frame/CrashlyticsInit.h"
#include "frame/InitializationController.h"
#include "frame/LV_LoadingManager.h"
#include "frame/LocalizationManager.h"
#include "frame/ManagerDebug.h"
#include "frame/ManagerErrors.h"
#include "frame/ManagerScenes.h"
#include "platform/crash_reporter.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "world/quality/SilentBenchManager.h"

// The crash reporter's dependency check runs on a thread of its own and CrashlyticsInit polls it once a frame:
// before each frame, a started check is given (a bounded) time to finish, so it is always seen on the frame
// after the one that started it, however slowly the machine runs the thread.
inline void AwaitCrashReporterChecks(const Engine& engine)
{
    for (const CrashlyticsInit* init : engine.FindObjectsOfType<CrashlyticsInit>(true)) {
        const bool seen = RunUntil([init] { return !CrashlyticsInit::initializing || init->taskFinished() != -1; }, 5.0);
        if (!seen) ADD_FAILURE() << "the crash reporter's dependency check did not finish within 5 s";
    }
}

struct StartupFixture : ::testing::Test {
    std::string dataDir;
    std::unique_ptr<CrashReporter> reporter;
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<Prefs> prefs;

    void SetUp() override
    {
        EngineHarness folder;   // only borrows a fresh folder name
        dataDir = folder.dataDir() + "-startup";
        std::filesystem::create_directories(dataDir);
        reporter = std::make_unique<CrashReporter>(dataDir);
        StartEngine();
    }
    void TearDown() override
    {
        StopEngine();
        reporter.reset();
        std::filesystem::remove_all(dataDir);
    }
    virtual GameHostParts Parts() { return GameHostParts{.crashReporter = reporter.get(), .prefs = prefs.get()}; }
    // A fresh engine on the same data folder: the next run of the game.
    virtual void StartEngine()
    {
        prefs = std::make_unique<Prefs>(dataDir + "/prefs.json", logger);
        game = std::make_unique<GameHarness>(Parts());
        game->WaitBeforeEachFrame([this] { AwaitCrashReporterChecks(engine()); });
    }
    void StopEngine()
    {
        if (game) game->engine().Shutdown();
        game.reset();
        prefs.reset();
    }
    Engine& engine() { return game->engine(); }

    struct ReportLine {
        std::string kind;
        std::string text;   // the message of a log line or breadcrumb, "key=value" of a custom key
    };
    std::vector<ReportLine> Report() const
    {
        std::vector<ReportLine> lines;
        std::ifstream file(reporter->reportPath());
        for (std::string text; std::getline(file, text);) {
            const JsonParse parsed = JsonValue::Parse(text);
            if (!parsed.value) continue;
            auto field = [&](std::string_view key) {
                const JsonValue* member = parsed.value->Find(key);
                return member ? member->AsString() : std::string();
            };
            const std::string kind = field("kind");
            lines.push_back({kind, kind == "key" ? field("key") + "=" + field("value") : field("message")});
        }
        return lines;
    }
    // The breadcrumb texts (plain log lines and typed breadcrumbs), in order.
    std::vector<std::string> Breadcrumbs() const
    {
        std::vector<std::string> texts;
        for (const ReportLine& line : Report()) {
            if (line.kind == "log" || line.kind == "breadcrumb") texts.push_back(line.text);
        }
        return texts;
    }
    std::size_t CountBreadcrumbs(const std::string& text) const
    {
        std::size_t count = 0;
        for (const std::string& line : Breadcrumbs()) count += line == text ? 1 : 0;
        return count;
    }
    bool HasBreadcrumbStartingWith(const std::string& prefix) const
    {
        for (const std::string& line : Breadcrumbs()) {
            if (line.starts_with(prefix)) return true;
        }
        return false;
    }
    std::string LastKey(const std::string& key) const
    {
        std::string value;
        for (const ReportLine& line : Report()) {
            if (line.kind == "key" && line.text.starts_with(key + "=")) value = line.text.substr(key.size() + 1);
        }
        return value;
    }

    Logger logger;
};

// Breadcrumbs in the given order (others may come between).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing (or out of order): \"" << want << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}
