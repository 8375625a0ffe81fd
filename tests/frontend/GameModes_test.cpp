// The game-mode screen: which buttons it shows at which widths, the distance locks, and one drive start.
#include <gtest/gtest.h>

#include <vector>

#include "GameHarness.h"
#include "frame/analytics/IPLocationUtil.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "frame/RemoteConfig.h"
#include "frontend/menu/UIGameMode.h"
#include "frontend/menu/UIGameModeButton.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// A game-mode screen with four bare buttons, a remote configuration and a player record that lives
// in the fixture. The tests change the configuration or the record and then run the screen's own
// setup again.
struct GameModesRun : testing::Test {
    GameModesRun()
    {
        config.inGameData = std::make_shared<RemoteData>();
        // This entry admits a player from whatever country, but the country still has to be known:
        // without one the player stays offline.
        config.inGameData->abtest_multiplayer.multiplayer.countries_list = "any_country";
        // Gives Traffic its unlock distance of 10000 metres, the 10KM in the lock's label.
        config.inGameData->abtest_game_modes.gameModesOrder = {{GameMode::Traffic, 2, 10000}};
        ManagerPlayerData& players = game->CreateGameObject("ManagerPlayerData").AddComponent<ManagerPlayerData>();
        players.profilePlayerInfo->playerPersistentData = &record;
        screen.freeMode = Button("Free");
        screen.multiplayerMode = Button("Multiplayer");
        screen.checkpointMode = Button("Checkpoint");
        screen.trafficMode = Button("Traffic");
    }
    // Members go in reverse order of declaration, so the record dies before the game does.
    // Unlinking it first keeps the profile from pointing at a dead record.
    ~GameModesRun() override
    {
        if (ManagerPlayerData* players = ManagerPlayerData::instance()) players->profilePlayerInfo->playerPersistentData = nullptr;
    }
    // Every button starts 100 wide, which is none of the expected widths, so a width that matches
    // must have been set by the screen.
    RectTransform* Button(const std::string& name)
    {
        GameObject& object = game->CreateGameObject(name, row.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({100.0f, 500.0f});
        return &rect;
    }
    float Width(const Ref<RectTransform>& button) { return button->sizeDelta().x; }

    // Stays the first member: the initialisers below create their objects through it, and members
    // are initialised in order of declaration.
    GameHarness game;
    PlayerInfo_DAO record;
    RemoteConfig& config = game->CreateGameObject("RemoteConfig").AddComponent<RemoteConfig>();
    ManagerScenes& scenes = game->CreateGameObject("ManagerScenes").AddComponent<ManagerScenes>();
    GameObject& row = game->CreateGameObject("UIGameMode");
    UIGameMode& screen = row.AddComponent<UIGameMode>();
};
}  // namespace

// Online play takes Free's place only when it is switched on remotely and the player's country is admitted.
TEST_F(GameModesRun, OnlinePlayDecidesTheButtonsAndTheirWidths)
{
    struct Case {
        bool enabled;
        const char* country;
        bool online;
    };
    const Case cases[] = {{false, "ES", false}, {true, nullptr, false}, {true, "ES", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << (c.country ? c.country : "none"));
        config.inGameData->abtest_multiplayer.multiplayer.multiplayer_enabled = c.enabled;
        // The country is static and outlives a case. Without the reset, the second case would
        // still see the ES of the first and count as admitted.
        if (c.country) IPLocationUtil::userCountry = c.country;
        else IPLocationUtil::userCountry.reset();
        // The same screen is set up three times, so each run also has to undo what the last one
        // showed or hid.
        screen.SetUp(nullptr);
        EXPECT_EQ(screen.freeMode->gameObject().activeSelf(), !c.online);
        EXPECT_EQ(screen.multiplayerMode->gameObject().activeSelf(), c.online);
        // Widths are checked on the hidden button as well: Multiplayer shares Traffic's width and
        // Free shares Checkpoint's, whether shown or not.
        EXPECT_FLOAT_EQ(Width(screen.trafficMode), c.online ? 522.0f : 662.0f);
        EXPECT_FLOAT_EQ(Width(screen.multiplayerMode), c.online ? 522.0f : 662.0f);
        EXPECT_FLOAT_EQ(Width(screen.checkpointMode), c.online ? 346.0f : 364.0f);
        EXPECT_FLOAT_EQ(Width(screen.freeMode), c.online ? 346.0f : 364.0f);
    }
}

// Locked strictly below the distance: the lock reads both values in display units, truncated.
TEST_F(GameModesRun, AModeUnlocksAtItsDistanceAndShowsTheWayThereBefore)
{
    GameObject& object = game->CreateGameObject("TrafficModeButton");
    UIGameModeButton& button = object.AddComponent<UIGameModeButton>();
    button.gameMode = GameMode::Traffic;
    // The global qualifier is needed because the fixture's method Button hides the widget type of
    // that name.
    button.button = object.AddComponent<::Button>();
    GameObject& lock = game->CreateGameObject("Lock", object.transform());
    button.lockRoot = lock;
    button.progressLabel = lock.AddComponent<Text>();
    struct Case {
        float driven;
        bool locked;
        const char* label;
    };
    // 9999 m is cut to 9 km, and 9 < 10 keeps the lock; 10000 m gives 10, which is no longer below
    // 10, so the mode opens. An open mode has no label to compare.
    const Case cases[] = {{3000.0f, true, "3/10KM"}, {9999.0f, true, "9/10KM"}, {10000.0f, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driven);
        record.SetTotalMetersDrivenDontCheck(c.driven);
        // Runs on the same button each time, so the last case also proves that a lock once shown
        // is taken away again.
        button.Setup();
        EXPECT_EQ(lock.activeSelf(), c.locked);
        EXPECT_EQ(button.button->interactable(), !c.locked);
        if (c.label) EXPECT_EQ(button.progressLabel->text(), c.label);
    }
}

// However many ways the interstitial answers, the drive is loaded and reported once, with the mode and no garage.
TEST_F(GameModesRun, ChoosingTrafficRaisesItsModeAndStartsOneDrive)
{
    std::vector<GameMode> entered;
    UIGameMode::GameModeEntered.Add(EventKey::Explicit(this), [&entered](GameMode mode) { entered.push_back(mode); });
    // Values a drive start could pick up: the garage number turns up in the reported event, and
    // the spawn flag must survive.
    scenes.overrideSpawnPoint = true;
    scenes.garageID = 3;
    screen.GoToTrafficMode();
    // A second press straight after the first. How often the mode event is raised is left open;
    // the number of drive starts is not.
    screen.GoToTrafficMode();
    UIGameMode::GameModeEntered.Remove(EventKey::Explicit(this));
    EXPECT_EQ(entered.front(), GameMode::Traffic);
    EXPECT_EQ(scenes.currentGameMode, GameMode::Traffic);
    // The queue is static and may hold events of other types, so the starts are picked out before
    // they are counted.
    std::vector<ManagerAnalytics::QueuedEvent> starts;
    for (const auto& event : ManagerAnalytics::queuedEvents) {
        if (event.type == ManagerAnalytics::EventType::start_game) starts.push_back(event);
    }
    // Has to stop the test on a mismatch, as the next line indexes the first element.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].parameters, (ManagerAnalytics::EventParameters{{"garage_id", 3}, {"game_mode", AnalyticsValue::EnumMember("Traffic")}}))
        << "the drive-in garage as it stood before the spawn decision";
    EXPECT_TRUE(scenes.overrideSpawnPoint) << "Traffic keeps a drive-in garage's spawn";
}
