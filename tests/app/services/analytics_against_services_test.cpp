// The headless game against the services app: the country comes from its lookup endpoints, the analytics lines
// reach both the game's data folder and the services app's, and a lookup that fails costs only the country.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../AnalyticsLines.h"
#include "../SavedFiles.h"
#include "AnalyticsCollectorService.h"
#include "CountryService.h"
#include "PackService.h"
#include "RemoteConfigTemplateService.h"
#include "ServicesServer.h"
#include "ServicesSettings.h"
#include "TimeService.h"
#include "frame/Constants.h"
#include "platform/support/temp_folder.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// Serves the game from inside the test process while the game runs as a child, then compares the
// files the run left behind. AnalyticsServicesApp puts five services on one server but does not
// start it; a test has to call Start before AnalyticsRunGame, which builds its addresses from the
// chosen port. Event order is checked through positions from AnalyticsIndexOf, and the effect of
// the country lookup through the crash reports and the saved player.
std::string AnalyticsRunText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The services app in this process: configuration, time, the build's asset packs (a fresh run fetches its
// on-demand packs before the consent), the country lookup and the analytics collector.
struct AnalyticsServicesApp {
    TempFolder folder;
    std::string settingsPath = folder / "settings.json";
    ServicesSettings settings{settingsPath};
    RemoteConfigTemplateService remoteConfig{std::string(TORVANE_ASSETS_DIR) + "/services/remote_config_template.json",
                                             [](const std::string&) {}};
    TimeService time;
    PackService packs{TORVANE_PACKS_DIR, settings};
    CountryService country{settings};
    // Writes to the app's own folder, separate from the game's data folder, so the two copies can
    // be compared after a run.
    AnalyticsCollectorService collector{folder.path()};
    // Declared after the services, so it is destroyed before the objects its routes were
    // registered from.
    std::unique_ptr<ServicesServer> server;

    explicit AnalyticsServicesApp(const std::string& settingsText = "{}")
    {
        // The settings object exists by now but knows only the path, so the text has to be in the
        // file before the game sends its first request.
        Files::WriteAllText(settingsPath, settingsText);
        remoteConfig.Reload();
        ServiceRoutes routes;
        remoteConfig.Register(routes);
        time.Register(routes);
        packs.Register(routes);
        country.Register(routes);
        collector.Register(routes);
        server = std::make_unique<ServicesServer>(std::move(routes));
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
};

int AnalyticsRunGame(const AnalyticsServicesApp& services, const std::string& dataDir)
{
    const std::string script = dataDir + "/consent.script";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game opens it. The tap at 15 s leaves five of the 20 seconds for the events that
    // follow the consent.
    std::ofstream(script) << "15 tap CoppaAcceptButton\n";
    const std::string command = std::string(TORVANE_GAME_BINARY) + " --headless --seconds 20 --data-dir " + dataDir +
                                " --services-url " + services.url() + " --analytics-url " + services.url() +
                                "/analytics --script " + script + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // An exit code lies between 0 and 255, so -1 cannot be mistaken for one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::size_t AnalyticsIndexOf(const std::vector<AnalyticsLine>& lines, const std::string& name)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == "event" && lines[i].name == name) return i;
    }
    // The size stands for "not found", so callers must compare the result with it before using it
    // as an index.
    return lines.size();
}
}  // namespace

TEST(AnalyticsAgainstServices, TheCountryComesAndBothFilesReachTheServicesApp)
{
    AnalyticsServicesApp services;
    ASSERT_EQ(services.server->Start(0), "");
    TempFolder data;
    ASSERT_EQ(AnalyticsRunGame(services, data.path()), 0);

    const auto app = AnalyticsLines(data / "analytics_app.jsonl");
    const std::size_t menu = AnalyticsIndexOf(app, "main_menu_access");
    ASSERT_LT(menu, app.size());
    EXPECT_EQ(app[menu].parameters.Find("placement")->AsString(), "start_app");
    EXPECT_LT(menu, AnalyticsIndexOf(app, "start_app"));
    // The comparison above would also hold if start_app were missing, because its position would
    // then be the size. This check rules that out.
    EXPECT_LT(AnalyticsIndexOf(app, "start_app"), app.size());
    EXPECT_EQ(Named(app, "start_app_data_collect").size(), 1u);

    const auto product = AnalyticsLines(data / "analytics_product.jsonl");
    ASSERT_FALSE(product.empty());
    EXPECT_EQ(product.front().kind, "init");
    int events = 0;
    for (const char* name : {"start_app", "start_app_data_collect"}) {
        const std::size_t at = AnalyticsIndexOf(product, name);
        ASSERT_LT(at, product.size()) << name;
        // The position is unsigned, so at - 1 would wrap around for an event on the first line.
        ASSERT_GT(at, 0u);
        EXPECT_EQ(product[at - 1].kind, "user_properties") << name;
    }
    for (const AnalyticsLine& line : product) events += line.kind == "event";
    const std::string reports = AnalyticsRunText(data / "crash_reports.jsonl");
    EXPECT_NE(reports.find(R"("key":"Country","value":"United States")"), std::string::npos);
    std::size_t crumbs = 0;
    // Each search starts one character after the last match, so every occurrence in the file is
    // counted once.
    for (std::size_t at = reports.find("Sending event"); at != std::string::npos; at = reports.find("Sending event", at + 1)) ++crumbs;
    EXPECT_EQ(crumbs, static_cast<std::size_t>(events)) << "one breadcrumb per product event";

    const auto player = ReadSaved<PlayerInfo_DAO>(data.path() + "/files/PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->units(), UnitSystem::Imperial) << "a first run in the US";
    // Both files are compared as whole texts, so a line that was lost, repeated or reordered on
    // its way to the collector fails the test.
    EXPECT_EQ(AnalyticsRunText(services.folder / "analytics_app.jsonl"), AnalyticsRunText(data / "analytics_app.jsonl"));
    EXPECT_EQ(AnalyticsRunText(services.folder / "analytics_product.jsonl"),
              AnalyticsRunText(data / "analytics_product.jsonl"));
}

TEST(AnalyticsAgainstServices, A403ShowsTheKeyMaskedAndTheSecondEndpointStillGivesTheCountry)
{
    // Only the first endpoint is scripted to fail; the other keeps its normal answer and supplies
    // the country.
    AnalyticsServicesApp services(R"({"country": {"json": {"status": 403}}})");
    ASSERT_EQ(services.server->Start(0), "");
    TempFolder data;
    ASSERT_EQ(AnalyticsRunGame(services, data.path()), 0);
    const std::string log = AnalyticsRunText(data / "torvane.log");
    EXPECT_NE(log.find("[IP Location] - There was an error getting the data: "), std::string::npos) << log;
    EXPECT_NE(log.find("key=***"), std::string::npos);
    // The masked form alone would not prove enough, so the key itself must not occur anywhere in
    // the log.
    EXPECT_EQ(log.find(Constants::IpLookupApiKey()), std::string::npos);
    EXPECT_NE(AnalyticsRunText(data / "crash_reports.jsonl").find(R"("key":"Country","value":"United States")"),
              std::string::npos);
}

TEST(AnalyticsAgainstServices, WithBothEndpointsUnreadableTheRunStillStartsAndSetsNoCountry)
{
    // The two endpoints fail in different ways, one with a body that is not JSON and one with a
    // server error, and neither may hold up the start event.
    AnalyticsServicesApp services(R"({"country": {"json": {"body": "not json"}, "me": {"status": 500}}})");
    ASSERT_EQ(services.server->Start(0), "");
    TempFolder data;
    ASSERT_EQ(AnalyticsRunGame(services, data.path()), 0);
    EXPECT_FALSE(Named(AnalyticsLines(data / "analytics_app.jsonl"), "start_app").empty());
    EXPECT_EQ(AnalyticsRunText(data / "crash_reports.jsonl").find(R"("key":"Country")"), std::string::npos);
}
