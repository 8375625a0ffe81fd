// A game with a preference store, a crash reporter, a null render world and a profile manager holding a table
// of four profiles (Low, Medium, High, Ultra), each with one ActionPhaseModule. Every run-wide state is reset
// around it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "platform/crash_reporter.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rendering.h"
#include "world/quality/ActionPhaseModule.h"
#include "world/quality/FPSMeasurement.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/SavePerfomanceProfiles.h"
#include "world/quality/SilentBenchManager.h"

struct QualityRig {
    using Mode = PerformanceManager::PerfomanceMode;

    QualityRig()
    {
        EngineHarness folder;   // only borrows a fresh folder name
        dataDir = folder.dataDir() + "-quality";
        std::filesystem::create_directories(dataDir);
        reporter = std::make_unique<CrashReporter>(dataDir);
        prefs = std::make_unique<Prefs>(dataDir + "/prefs.json", logger);
        game = std::make_unique<GameHarness>(GameHostParts{.crashReporter = reporter.get(), .prefs = prefs.get()});
        world = &RenderWorld::Install(game->engine(), MakeNullRenderBackend());
    }
    ~QualityRig()
    {
        game->engine().Shutdown();
        game.reset();
        prefs.reset();
        reporter.reset();
        std::filesystem::remove_all(dataDir);
    }

    // The device as the benchmark rated it: 1 SD, 2 HD; HD packs on the device or not.
    static void Device(int benchmarkState, bool hdPacks, int recommended = -1)
    {
        SilentBenchManager::benchmarkState = benchmarkState;
        SilentBenchManager::benchmarkRecomendedProfile = recommended;
        DeliveryLoader::hdBundlesDownloaded = hdPacks;
    }

    PerformanceManager& Manager()
    {
        if (manager) return *manager;
        manager = &game->Spawn<PerformanceManager>();
        manager->performanceTable = std::make_shared<PerformanceTable>();
        for (const char* name : {"Low", "Medium", "High", "Ultra"}) {
            auto profile = std::make_shared<Profile>();
            profile->nameId = name;
            profile->modules = {std::make_shared<ActionPhaseModule>()};
            manager->performanceTable->profiles.push_back(profile);
        }
        return *manager;
    }

    void Save(int profileIndex, int state)
    {
        prefs->SetInt(SavePerfomanceProfiles::kGraphicProfileKey, profileIndex);
        prefs->SetInt(SavePerfomanceProfiles::kGraphicStateKey, state);
    }

    // The typed breadcrumbs of the crash report, "text\nkey\tvalue..." each.
    std::vector<std::string> Breadcrumbs() const
    {
        std::vector<std::string> texts;
        std::ifstream file(reporter->reportPath());
        for (std::string line; std::getline(file, line);) {
            const JsonParse parsed = JsonValue::Parse(line);
            if (!parsed.value) continue;
            const JsonValue* kind = parsed.value->Find("kind");
            const JsonValue* message = parsed.value->Find("message");
            if (kind && message && kind->AsString() == "breadcrumb") texts.push_back(message->AsString());
        }
        return texts;
    }

    std::string dataDir;
    Logger logger;
    std::unique_ptr<CrashReporter> reporter;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<GameHarness> game;
    RenderWorld* world = nullptr;
    PerformanceManager* manager = nullptr;
};
