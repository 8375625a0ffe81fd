// The popup scheduler's rate-us action: the profile mark, the click report and the store page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "frame/GameHost.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/RemoteConfig.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/store/PopupBehaviour.h"
#include "platform/links.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// Takes the place of the platform's link opener for the run: it keeps the URLs in call order and
// answers without opening anything, so a test can check exactly what was asked for, or that
// nothing was.
struct RecordingLinks : LinkOpener {
    LinkOpen OpenURL(const std::string& url) override
    {
        opened.push_back(url);
        return {true, {}};
    }
    std::vector<std::string> opened;
};

// The members depend on their order: the harness comes first, links must exist before host takes
// its address, and the constructor body runs after record and popups are built, so it can hand the
// address of record to the profile.
struct PopupsRun : testing::Test {
    PopupsRun()
    {
        ManagerPlayerData& playerData = game->CreateGameObject("ManagerPlayerData").AddComponent<ManagerPlayerData>();
        playerData.profilePlayerInfo->playerPersistentData = &record;
        // Four sessions mark a returning player; the same number comes back as user_session in the
        // click event.
        record.SetPlayerSessions(4);
    }

    GameHarness game;
    RecordingLinks links;
    // Starts from the host parts already in force and replaces the link opener alone, so the other
    // parts the harness set up stay as they were.
    GameHostScope host{[this] {
        GameHostParts parts = GameHost::parts();
        parts.links = &links;
        return parts;
    }()};
    PlayerInfo_DAO record;
    ManagerPopups& popups = game->CreateGameObject("ManagerPopups").AddComponent<ManagerPopups>();
};
}  // namespace

TEST_F(PopupsRun, RateUsMarksTheProfileReportsTheClickAndOpensTheStorePage)
{
    // No popup has been opened here, so the fields that ShowPopupIfNeeded would fill are set by
    // hand; RateUsClick reports them as placement and trigger_type.
    popups.lastPlacement = ABTest_popups::Placements::pause;
    popups.lastTriggerType = ManagerPopups::TriggerType::no_pop_up;
    popups.RateUsClick();
    EXPECT_TRUE(record.rateUsclicked());
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].type, ManagerAnalytics::EventType::pop_up_clicked);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].parameters,
              (ManagerAnalytics::EventParameters{{"pop_up_id", "rate_us"}, {"trigger_type", AnalyticsValue::EnumMember("no_pop_up")},
                                                 {"placement", AnalyticsValue::EnumMember("pause")}, {"user_session", 4}}));
    // storePageURL is left untouched, so the default page is expected, and opened once only.
    EXPECT_EQ(links.opened, std::vector<std::string>{ManagerPopups::defaultStorePageURL});
}

TEST_F(PopupsRun, AStorePageLinkThatIsNotSafeHttpsOpensNothing)
{
    // Each link breaks the rule differently: a file scheme, plain http, and https with a semicolon
    // and a blank after the path.
    for (const char* url : {"file:///etc/passwd", "http://store.example/app", "https://store.example/app; rm"}) {
        SCOPED_TRACE(url);
        popups.storePageURL = url;
        popups.RateUsClick();
    }
    // Checked after the loop, so one opened link out of the three would fail it.
    EXPECT_TRUE(links.opened.empty());
    EXPECT_TRUE(game->log().Contains("not a safe https link"));
}

namespace {
// Adds a single rate-us rule whose three timers all differ (60, 10 and 30 s), so the moment a
// popup opens tells which timer was used.
struct PopupRulesRun : PopupsRun {
    explicit PopupRulesRun(int sessions = 4)
    {
        // Must come before the frame at the end: the session count decides the first wait, 60 s
        // with none and 10 s with four.
        record.SetPlayerSessions(sessions);
        config.inGameData = std::make_shared<RemoteData>();
        auto rule = std::make_shared<PopupBehaviour>();
        rule->popupType = ABTest_popups::PopupType::rate_us;
        rule->availableScreens = {ABTest_popups::Placements::main_menu};
        rule->firstTimer = 60.0f;
        rule->firstSessionTimer = 10.0f;
        rule->regularTimer = 30.0f;
        rule->timesPerSession = 5;
        config.inGameData->abtest_popups.popupBehaviours = {rule};
        game.frames(1);   // the scheduler starts its wait
    }
    RemoteConfig& config = game->CreateGameObject("RemoteConfig").AddComponent<RemoteConfig>();
};

// The zero goes through the constructor because setting it in the test body would come after the
// wait has started.
struct FreshProfilePopupRulesRun : PopupRulesRun {
    FreshProfilePopupRulesRun() : PopupRulesRun(0) {}
};
}  // namespace

// A returning player's first popup waits the first-session timer; a skip uses up exactly one request; a popup
// opens only where its rule allows it; after it closes the regular interval is the wait.
TEST_F(PopupRulesRun, ADueRuleOpensAfterTheWaitAtItsPlacementOnly)
{
    using P = ABTest_popups::Placements;
    EXPECT_FALSE(popups.ShowPopupIfNeeded(P::main_menu));
    game.seconds(10.5);
    EXPECT_FALSE(popups.ShowPopupIfNeeded(P::pause));
    // The wait is over and the placement is right, so the flag alone refuses the next request;
    // that request clears it, and the one after opens.
    popups.dontShowNow = true;
    EXPECT_FALSE(popups.ShowPopupIfNeeded(P::main_menu));
    EXPECT_FALSE(popups.dontShowNow);
    EXPECT_TRUE(popups.ShowPopupIfNeeded(P::main_menu));
    EXPECT_EQ(popups.lastPopup, ABTest_popups::PopupType::rate_us);
    EXPECT_EQ(popups.lastPlacement, P::main_menu);
    EXPECT_EQ(popups.lastTriggerType, ManagerPopups::TriggerType::passive);
    popups.RestartChrono();
    game.seconds(10.5);
    EXPECT_FALSE(popups.ShowPopupIfNeeded(P::main_menu)) << "the regular interval (30 s) is the wait now";
    // Another 20 s makes 30.5 s since the restart, past the regular 30 s, so the refusal can only
    // come from the rating.
    record.SetRateUsclicked(true);
    game.seconds(20.0);
    EXPECT_FALSE(popups.ShowPopupIfNeeded(P::main_menu)) << "a rated game never asks again";
}

// A profile that has never played waits the first timer, not the first-session one.
TEST_F(FreshProfilePopupRulesRun, TheFirstPopupOfANewPlayerWaitsTheFirstTimer)
{
    // 10.5 s would be enough for a returning player; with the next 50 s the total is 60.5 s, just
    // past the first timer.
    game.seconds(10.5);
    EXPECT_FALSE(popups.ShowPopupIfNeeded(ABTest_popups::Placements::main_menu));
    game.seconds(50.0);
    EXPECT_TRUE(popups.ShowPopupIfNeeded(ABTest_popups::Placements::main_menu));
}

// Rate-us asks at most twice: shown twice already, it no longer qualifies.
TEST_F(PopupRulesRun, RateUsShownTwiceNeverQualifiesAgain)
{
    const PopupBehaviour* rule = popups.GetPopup(ABTest_popups::PopupType::rate_us);
    ASSERT_NE(rule, nullptr);
    const std::pair<int, bool> cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& [shown, qualifies] : cases) {
        record.SetRateUsShowedTimes(shown);
        // Asks the condition directly, with no timer or placement involved: counts 0 and 1
        // qualify, 2 and 3 do not.
        EXPECT_EQ(popups.CheckRateUsConditions(rule), qualifies) << shown;
    }
}
