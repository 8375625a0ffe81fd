// The headless game's ads from the services app as its own process: after the consent the nine consent calls
// grant, First, the banner and the rewarded video load one by one at least a second apart, the drive's start
// shows First and Common loads after its close, and the pause shows nothing inside the 60 s between
// interstitials; the crash reporter's plugin bitmask has the ads entry ready.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ServicesProcess.h"
#include "platform/json.h"
#include "platform/support/temp_folder.h"

namespace {
// Runs the services app and the game as two separate processes that meet over HTTP, then judges
// the run from the files the game left in its data folder. Settings, configuration template and
// tap script are written first, because the two command lines only carry their paths. The ads log
// is then sorted into consents, loads and shows, whose count, order and times are compared, while
// the crash report is searched as plain text.
std::string AdsAgainstServicesText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The default template with 60 s between interstitials.
std::string AdsAgainstServicesTemplate()
{
    // Each level is copied out, changed and set back from the inside out: frequency into control,
    // control into ads, ads into parameters, parameters into root. Leaving out one of these steps
    // would change a copy only, and Dump would still print the old interval.
    JsonValue root = *JsonValue::Parse(AdsAgainstServicesText(std::string(TORVANE_ASSETS_DIR) + "/services/remote_config_template.json")).value;
    JsonValue ads = *root.Find("parameters")->Find("abtest_ads_control");
    JsonValue control = *ads.Find("ads_control");
    JsonValue frequency = *control.Find("ad_frequency_control");
    frequency.Set("i_minimum_elapsed_time_between_interstitial", 60);
    control.Set("ad_frequency_control", std::move(frequency));
    ads.Set("ads_control", std::move(control));
    JsonValue parameters = *root.Find("parameters");
    parameters.Set("abtest_ads_control", std::move(ads));
    root.Set("parameters", std::move(parameters));
    return root.Dump();
}
}  // namespace

TEST(AdsAgainstServices, TheDrivesStartShowsFirstAndThePauseInsideTheCountdownShowsNothing)
{
    TempFolder folder;
    const std::string settings = folder / "settings.json";
    const std::string config = folder / "template.json";
    const std::string script = folder / "script.txt";
    const std::string data = folder / "data";
    std::ofstream(settings) << R"({"ads": {"defaults": {"fill": 1, "latency_seconds": 0.5, "close_after_seconds": 2}}})";
    std::ofstream(config) << AdsAgainstServicesTemplate();
    // The drive is chosen at 22 s and paused at 52 s, so at most 30 s lie between its first ad and
    // the pause, well inside the 60 s set in the template.
    std::ofstream(script) << "15 tap CoppaAcceptButton\n20 tap GameModesButton\n22 tap TrafficModeButton\n"
                             "52 tap PauseButton\n54 tap GoToGameButton\n60 quit\n";
    const ServicesProcess services({TORVANE_SERVICES_BINARY, "--port", "0", "--settings", settings, "--config", config});
    ASSERT_GT(services.port(), 0);
    const std::string command = std::string(TORVANE_GAME_BINARY) + " --headless --seconds 60 --data-dir " + data +
                                " --services-url " + services.url() + " --script " + script + " > /dev/null 2>&1";
    // The call blocks until the game has ended, so the log and the crash report are complete when
    // they are read below.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<JsonValue> lines;
    std::istringstream log(AdsAgainstServicesText(data + "/ads_log.jsonl"));
    for (std::string line; std::getline(log, line);) lines.push_back(JsonValue::Parse(line).value.value_or(JsonValue()));
    const auto text = [](const JsonValue& line, const char* key) {
        const JsonValue* value = line.Find(key);
        return value ? value->AsString() : std::string();
    };
    int consents = 0;
    std::vector<std::pair<std::string, double>> loads;
    std::vector<std::string> shows;
    for (const JsonValue& line : lines) {
        const std::string kind = text(line, "kind");
        if (kind == "consent") consents += line.Find("granted")->AsBool() ? 1 : 0;
        if (kind == "load") loads.emplace_back(text(line, "unit"), line.Find("time")->AsDouble());
        if (kind == "show") shows.push_back(text(line, "unit") + "@" + text(line, "placement"));
    }
    EXPECT_EQ(consents, 9);
    // The loop below indexes four loads, so a shorter list has to stop the test here; further
    // loads are allowed.
    ASSERT_GE(loads.size(), 4u);
    const std::vector<std::string> order{"local/interstitial-first", "local/banner-common", "local/rewarded-common",
                                         "local/interstitial-common"};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(loads[i].first, order[i]) << i;
    // Only the gaps from load 0 to 1 and from 1 to 2 are checked, as the fourth load waits for the
    // shown ad to close.
    for (std::size_t i = 1; i < 3; ++i) EXPECT_GE(loads[i].second - loads[i - 1].second, 1.0) << i;
    EXPECT_EQ(shows, std::vector<std::string>{"local/interstitial-first@i_in_game_start"}) << "no show at the pause";
    const std::string report = AdsAgainstServicesText(data + "/crash_reports.jsonl");
    EXPECT_NE(report.find("Updating Admob from INITIALIZING to READY"), std::string::npos);
}
