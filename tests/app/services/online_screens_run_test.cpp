// The online screens end to end, the headless game against the services app as its own process: with one
// player already in a quick match, a new player on a fresh data folder goes from the garage through the game-mode
// screen and the entry popup into the match, sends an emoji, pauses and leaves for the garage; its analytics tell
// the same story in the same order.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "OnlineRuns.h"
#include "ServicesProcess.h"
#include "multiplayer/car/NetCarMessages.h"
#include "platform/json.h"
#include "platform/support/temp_folder.h"

namespace {
// One line of an analytics file, cut down to what the tests compare. The map holds one value per
// name, so a parameter given twice keeps the later one.
struct OnlineScreensEvent {
    std::string name;
    std::map<std::string, std::string> parameters;   // values as the game writes them: "True", "quick", ...
};

// Reads the file a line at a time and keeps the events in file order, which the funnel check
// depends on. A line that is not JSON or has no text under "event" is skipped, and a file that
// cannot be opened gives an empty list, so the first search in it already fails.
std::vector<OnlineScreensEvent> OnlineScreensAnalytics(const std::string& path)
{
    std::vector<OnlineScreensEvent> events;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) {
        const JsonParse parsed = JsonValue::Parse(text);
        // The pointer leads into `parsed`, so it holds for this turn of the loop only; the name is
        // copied into the event below.
        const JsonValue* name = parsed.value ? parsed.value->Find("event") : nullptr;
        if (!name || name->type() != JsonValue::Type::String) continue;
        OnlineScreensEvent event{name->AsString(), {}};
        const JsonValue* list = parsed.value->Find("parameters");
        if (list && list->type() == JsonValue::Type::Array) {
            for (const JsonValue& item : list->AsArray()) {
                const JsonValue* key = item.Find("name");
                const JsonValue* value = item.Find("value");
                if (!key || !value) continue;
                // Text is stored without its quotes and any other value as its JSON text, so the
                // number 3 becomes "3" and can be compared as a string.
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
    // Starting at the events' count is allowed: the loop does not run and the count comes back,
    // the same answer as for no match.
    for (std::size_t i = from; i < events.size(); ++i) {
        if (events[i].name != name) continue;
        // With no pairs given this is true at once, so the name alone decides. Parameters beyond
        // the given pairs do not matter.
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
    // Declared first and so destroyed last, after the app and the runs that use paths inside it.
    TempFolder folder;
    const std::string config = folder.path() + "/template.json";
    // Sets the distance needed before online play to 0, so that a new player can join at once. The
    // unnamed stream is closed at the end of the statement, which puts the whole file on disk
    // before the app reads it.
    std::ofstream(config) << std::regex_replace(
        OnlineRuns::Text(std::string(TORVANE_ASSETS_DIR) + "/services/remote_config_template.json"),
        std::regex(R"("meters_to_unlock":\s*\d+)"), R"("meters_to_unlock": 0)");
    const std::string host = folder.path() + "/host.txt";
    // This player is there to be in the match first and to stay. Its quit at 100 comes after the
    // other's, which starts 10 s later and quits at 80, about 90 on this clock.
    std::ofstream(host) << "15 tap CoppaAcceptButton\n100 quit\n";
    const std::string script = folder.path() + "/script.txt";
    // The times count from this run's own start. The emoji group is opened at 60 because Emoji_1
    // is tapped in it at 61, and the 11 s between leaving at 69 and quitting at 80 give the garage
    // time to load.
    std::ofstream(script) << "15 tap CoppaAcceptButton\n22 tap GameModesButton\n25 tap MultiplayerModeButton\n"
                             "35 tap JoinMatchButton\n60 tap EmojiGroupButton\n61 tap Emoji_1\n65 tap PauseButton\n"
                             "69 tap GoToMainMenuButton\n80 quit\n";
    const std::string services = folder.path() + "/DS";
    const std::string data = folder.path() + "/D";
    std::string journal;
    {
        // Lives only to the end of this block. The server writes its relayed counts once a minute
        // and when it stops, so the journal is read after the block, when the last counts are in.
        ServicesProcess app({TORVANE_SERVICES_BINARY, "--port", "0", "--config", config, "--data-dir", services});
        ASSERT_GT(app.port(), 0);
        int hostExit = -1;
        // From here to the join there must be no ASSERT: it would return from the test with the
        // thread still joinable, and destroying such a thread ends the whole process.
        std::thread first([&] {
            hostExit = OnlineRuns::Game(folder.path() + "/H", app.url(), host, 105);
        });
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const int exit = OnlineRuns::Game(data, app.url(), script, 85, "");
        // The thread writes hostExit through a reference, so it may be read only after this join.
        first.join();
        EXPECT_EQ(exit, 0);
        EXPECT_EQ(hostExit, 0);
        for (const auto& entry : std::filesystem::directory_iterator(services + "/servers"))
            journal = entry.path().string() + "/server.jsonl";
    }
    const std::string log = OnlineRuns::Text(data + "/torvane.log");
    EXPECT_EQ(log.find("[Error] Script"), std::string::npos) << "every scripted tap found its button";
    EXPECT_NE(log.find("#UI_Connection OnMatchFound "), std::string::npos);
    EXPECT_NE(log.find("EmojiIndexClicked "), std::string::npos);

    const std::string reports = OnlineRuns::Text(data + "/crash_reports.jsonl");
    const std::size_t hud = reports.find("ShowScreen UI_PanelHUD");
    ASSERT_NE(hud, std::string::npos);
    // Each search starts where the one before it matched, which checks the order as well as the
    // presence. The garage is also where the run began, so only a mention after the pause counts
    // as the return.
    const std::size_t pause = reports.find("ShowScreen UI_MultiPause", hud);
    ASSERT_NE(pause, std::string::npos) << "the pause screen after the HUD";
    EXPECT_NE(reports.find("LA_01_GarageMenu_01", pause), std::string::npos) << "the garage loads after the pause";

    ASSERT_FALSE(journal.empty()) << "no match server";
    const std::string player = OnlineRuns::Player(log);
    ASSERT_FALSE(player.empty());
    // Client 0 would be a valid number, so -1 stands for not found.
    std::int64_t client = -1;
    // The game's log knows the player id while the journal's later lines use the client number;
    // the approved line has both and links them.
    for (const JsonValue& approved : OnlineRuns::Journal(journal, "approved"))
        if (approved.Find("playerId")->AsString() == player) client = approved.Find("client")->AsInt();
    ASSERT_GE(client, 0) << "the new player connected";
    bool left = false;
    for (const JsonValue& leave : OnlineRuns::Journal(journal, "leave")) left |= leave.Find("client")->AsInt() == client;
    EXPECT_TRUE(left) << "and left";
    // Each relayed line counts calls by id, with the id as a decimal string, and leaves the entry
    // out when there were none. The sum must be exactly 1, as the first player's script sends no
    // emoji.
    std::int64_t emojis = 0;
    for (const JsonValue& relayed : OnlineRuns::Journal(journal, "relayed"))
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
    // The funnel starts from the later of the two: with sign-in at index 4 and the region at 6,
    // the search goes on from 6.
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
        // The search includes the event matched last, which cannot match twice because
        // neighbouring steps have different names. Other events may lie between the steps.
        at = OnlineScreensFind(events, at, name, holds);
        ASSERT_NE(at, end) << name << " after the events before it:" << OnlineScreensListing(events);
    }
    // Searched from the start, since the ad requests have no fixed place in the funnel.
    EXPECT_NE(OnlineScreensFind(events, 0, "ad_request", {{"adUnitName", "First"}}), end);
    EXPECT_NE(OnlineScreensFind(events, 0, "ad_request", {{"adUnitName", "Common"}}), end);
}
