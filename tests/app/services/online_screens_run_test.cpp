// The online screens end to end, the headless game against the services app as its own process: with one
// player already in a quick match, a new player on a fresh data folder goes from the garage through the game-mode
// screen and the entry popup into the match, sends an emoji, pauses and leaves for the garage; its analytics tell
// the same story in the same order.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ServicesProcess.h"
#include "multiplayer/car/NetCarMessages.h"
#include "platform/json.h"
#include "platform/support/temp_folder.h"

namespace {
std::string OnlineScreensText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int OnlineScreensGame(const std::vector<std::string>& arguments)
{
    std::string command = TORVANE_GAME_BINARY;
    for (const std::string& argument : arguments) command += " " + argument;
    const int status = std::system((command + " > /dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string OnlineScreensPlayer(const std::string& log)
{
    static const std::regex line(R"(\[AUTH\] - Sign in anonymously succeeded! - PlayerID: (\S+))");
    std::smatch found;
    return std::regex_search(log, found, line) ? found[1].str() : std::string();
}

std::vector<JsonValue> OnlineScreensJournal(const std::string& path, const std::string& kind)
{
    std::vector<JsonValue> lines;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) {
        JsonParse parsed = JsonValue::Parse(text);
        const JsonValue* found = parsed.value ? parsed.value->Find("kind") : nullptr;
        if (found && found->AsString() == kind) lines.push_back(std::move(*parsed.value));
    }
    return lines;
}
struct OnlineScreensEvent {
    std::string name;
    std::map<std::string, std::string> parameters;   // values as the game writes them: "True", "quick", ...
};

std::vector<OnlineScreensEvent> OnlineScreensAnalytics(const std::string& path)
{
    std::vector<OnlineScreensEvent> events;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) {
        const JsonParse parsed = JsonValue::Parse(text);
        const JsonValue* name = parsed.value ? parsed.value->Find("event") : nullptr;
        if (!name || name->type() != JsonValue::Type::String) continue;
        OnlineScreensEvent event{name->AsString(), {}};
        const JsonValue* list = parsed.value->Find("parameters");
        if (list && list->type() == JsonValue::Type::Array) {
            for (const JsonValue& item : list->AsArray()) {
                const JsonValue* key = item.Find("name");
                const JsonValue* value = item.Find("value");
                if (!key || !value) continue;
                event.parameters[key->AsString()] =
                    value->type() == JsonValue::Type::String ? value->AsString() : value->Dump();
            }
        }
        events.push_back(std::move(event));
    }
    return events;
}

// Every event with its parameters, one a line, for a failure's message.
std::string OnlineScreensListing(const std::vector<OnlineScreensEvent>& events)
{
    std::string text;
    for (const OnlineScreensEvent& event : events) {
        text += "\n" + event.name;
        for (const auto& [key, value] : event.parameters) text += " " + key + "=" + value;
    }
    return text;
}

// The index of the first event of that name at or after `from` whose parameters hold every pair given; the
// events' count when there is none.
std::size_t OnlineScreensFind(const std::vector<OnlineScreensEvent>& events, std::size_t from, const std::string& name,
                              const std::map<std::string, std::string>& holds = {})
{
    for (std::size_t i = from; i < events.size(); ++i) {
        if (events[i].name != name) continue;
        const bool all = std::all_of(holds.begin(), holds.end(), [&](const auto& pair) {
            const auto found = events[i].parameters.find(pair.first);
            return found != events[i].parameters.end() && found->second == pair.second;
        });
        if (all) return i;
    }
    return events.size();
}
}  // namespace

TEST(OnlineScreensRun, ANewPlayerJoinsFromTheGarageSendsAnEmojiPausesAndLeaves)
{
    TempFolder folder;
    const std::string config = folder.path() + "/template.json";
    std::ofstream(config) << std::regex_replace(
        OnlineScreensText(std::string(TORVANE_ASSETS_DIR) + "/services/remote_config_template.json"),
        std::regex(R"("meters_to_unlock":\s*\d+)"), R"("meters_to_unlock": 0)");
    const std::string host = folder.path() + "/host.txt";
    std::ofstream(host) << "15 tap CoppaAcceptButton\n100 quit\n";
    const std::string script = folder.path() + "/script.txt";
    std::ofstream(script) << "15 tap CoppaAcceptButton\n22 tap GameModesButton\n25 tap MultiplayerModeButton\n"
                             "35 tap JoinMatchButton\n60 tap EmojiGroupButton\n61 tap Emoji_1\n65 tap PauseButton\n"
                             "69 tap GoToMainMenuButton\n80 quit\n";
    const std::string services = folder.path() + "/DS";
    const std::string data = folder.path() + "/D";
    std::string journal;
    {
        ServicesProcess app({TORVANE_SERVICES_BINARY, "--port", "0", "--config", config, "--data-dir", services});
        ASSERT_GT(app.port(), 0);
        int hostExit = -1;
        std::thread first([&] {
            hostExit = OnlineScreensGame({"--headless", "--seconds", "105", "--data-dir", folder.path() + "/H",
                                          "--services-url", app.url(), "--online", "quick", "--script", host});
        });
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const int exit = OnlineScreensGame({"--headless", "--seconds", "85", "--data-dir", data, "--services-url",
                                            app.url(), "--script", script});
        first.join();
        EXPECT_EQ(exit, 0);
        EXPECT_EQ(hostExit, 0);
        for (const auto& entry : std::filesystem::directory_iterator(services + "/servers"))
            journal = entry.path().string() + "/server.jsonl";
    }
    const std::string log = OnlineScreensText(data + "/torvane.log");
    EXPECT_EQ(log.find("[Error] Script"), std::string::npos) << "every scripted tap found its button";
    EXPECT_NE(log.find("#UI_Connection OnMatchFound "), std::string::npos);
    EXPECT_NE(log.find("EmojiIndexClicked "), std::string::npos);

    const std::string reports = OnlineScreensText(data + "/crash_reports.jsonl");
    const std::size_t hud = reports.find("ShowScreen UI_PanelHUD");
    ASSERT_NE(hud, std::string::npos);
    const std::size_t pause = reports.find("ShowScreen UI_MultiPause", hud);
    ASSERT_NE(pause, std::string::npos) << "the pause screen after the HUD";
    EXPECT_NE(reports.find("LA_01_GarageMenu_01", pause), std::string::npos) << "the garage loads after the pause";

    ASSERT_FALSE(journal.empty()) << "no match server";
    const std::string player = OnlineScreensPlayer(log);
    ASSERT_FALSE(player.empty());
    std::int64_t client = -1;
    for (const JsonValue& approved : OnlineScreensJournal(journal, "approved"))
        if (approved.Find("playerId")->AsString() == player) client = approved.Find("client")->AsInt();
    ASSERT_GE(client, 0) << "the new player connected";
    bool left = false;
    for (const JsonValue& leave : OnlineScreensJournal(journal, "leave")) left |= leave.Find("client")->AsInt() == client;
    EXPECT_TRUE(left) << "and left";
    std::int64_t emojis = 0;
    for (const JsonValue& relayed : OnlineScreensJournal(journal, "relayed"))
        if (const JsonValue* count = relayed.Find("by_id")->Find(std::to_string(NetCarCall::SendChatEmoji_ServerRpc)))
            emojis += count->AsInt();
    EXPECT_EQ(emojis, 1);

    // The online funnel in the player's app analytics, in order; sign-in and the best region may come either way.
    const std::vector<OnlineScreensEvent> events = OnlineScreensAnalytics(data + "/analytics_app.jsonl");
    const std::size_t end = events.size();
    const std::size_t shown = OnlineScreensFind(events, 0, "netplayer_showscreen");
    ASSERT_NE(shown, end);
    const std::size_t auth = OnlineScreensFind(events, shown, "netplayer_auth");
    const std::size_t region = OnlineScreensFind(events, shown, "netplayer_bestregion");
    ASSERT_NE(auth, end);
    ASSERT_NE(region, end);
    std::size_t at = std::max(auth, region);
    const std::pair<std::string, std::map<std::string, std::string>> funnel[] = {
        {"netplayer_clickjoinmatch", {{"placement", "quick"}}},
        {"netplayer_createticket", {}},
        {"netplayer_responseticket", {}},
        {"netplayer_connection", {{"result", "True"}}},
        {"netplayer_start", {}},
        {"netplayer_emoji_select", {}},
        {"netplayer_disconnect",
         {{"reason", "exit_button"}, {"zones_viewed", "city"}, {"game_paused", "True"}, {"emoji_selected", "True"}}},
    };
    for (const auto& [name, holds] : funnel) {
        at = OnlineScreensFind(events, at, name, holds);
        ASSERT_NE(at, end) << name << " after the events before it:" << OnlineScreensListing(events);
    }
    EXPECT_NE(OnlineScreensFind(events, 0, "ad_request", {{"adUnitName", "First"}}), end);
    EXPECT_NE(OnlineScreensFind(events, 0, "ad_request", {{"adUnitName", "Common"}}), end);
}
