// The daily calendar's developer panel in a developer build: each button's effect on the calendar, and the rows
// and versions the toggle shows.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "DailyCalendarRun.h"
#include "frame/BuildFlavour.h"
#include "frame/TimeDataInfo.h"
#include "platform/ui_text.h"
#include "playerdata/DAO_ApplicationData.h"
#include "playerdata/DailyRewards_Debug.h"

namespace {
// Adds a spawned panel to the calendar fixture. The base SetUp must run first, since the panel is
// spawned through run, which is used directly after it.
struct DailyRewardsDebug : DailyCalendar {
    DailyRewards_Debug* panel = nullptr;

    void SetUp() override
    {
        DailyCalendar::SetUp();
        // A failed ASSERT here leaves SetUp at once, and the test body is then not run, so no test
        // meets a null panel.
        ASSERT_TRUE(IsDeveloperBuild());
        panel = &run->save.harness.Spawn<DailyRewards_Debug>();
    }
    // The date comes back by value, so a copy taken before a press keeps its value when the press
    // changes the record.
    DateTime lastClaim(int number) { return day(number).persistentData()->lastClaimed(); }
    Text& AddText(const std::string& name) { return run->save.harness->CreateGameObject(name).AddComponent<Text>(); }
};
}  // namespace

TEST_F(DailyRewardsDebug, TheTimeButtonsMoveTheLastClaimOfTheNextDayBack)
{
    At(DateTime(2026, 5, 14, 12, 0, 0));
    // Claiming day 1 makes day 2 the next one to claim, which is the day the buttons have to move.
    rewards->ClaimNextDailyReward();
    DailyRewards_Debug& debug = *panel;
    // The presses run one after another on the same calendar, so the moves add up to 7 hours 16
    // minutes. Each case reads its own starting point and checks only its own step.
    const std::vector<std::pair<std::function<void()>, TimeSpan>> cases = {
        {[&debug] { debug.Pressed_Back6Hours(); }, TimeSpan::FromHours(6)},
        {[&debug] { debug.Pressed_Back1Hour(); }, TimeSpan::FromHours(1)},
        {[&debug] { debug.Pressed_Back15Minutes(); }, TimeSpan::FromMinutes(15)},
        {[&debug] { debug.Pressed_Back1Minute(); }, TimeSpan::FromMinutes(1)},
    };
    for (const auto& [press, back] : cases) {
        const DateTime before = lastClaim(2);
        const DateTime firstDay = lastClaim(1);
        press();
        // Old date minus new date is positive only when the claim moved back, and comparing ticks
        // allows no rounding.
        EXPECT_EQ((before - lastClaim(2)).Ticks(), back.Ticks());
        EXPECT_EQ(lastClaim(1), firstDay) << "only the day to claim next moves";
    }
}

TEST_F(DailyRewardsDebug, SkipDayOpensTheNextDaysInTurnAndClaimNextClaimsThem)
{
    At(DateTime(2026, 5, 14, 12, 0, 0));
    int changes = 0;
    // The event is reached through the class and not through the panel, and the handler holds a
    // reference to a local. It has to be removed at the end of the test, under the same key.
    DailyRewardInfo_DAO::OnDailyRewardStatusChange.Add(EventKey::Explicit(this), [&changes] { ++changes; });
    panel->Pressed_ClaimNext();
    EXPECT_EQ(status(1), DailyRewardStatus::AlreadyClaimed);
    // A single entry shows that one press makes one claim.
    EXPECT_EQ(claims, (std::vector<std::pair<int, CarID>>{{100, CarID::car_000}}));

    // The claim that ends the round for day 2 makes day 3 the next one, so the second round skips
    // a different day without any change of the clock.
    for (int number = 2; number <= 3; ++number) {
        const DateTime before = lastClaim(number);
        changes = 0;
        panel->Pressed_SkipDay();
        EXPECT_EQ(status(number), DailyRewardStatus::ReadyToClaim) << "day " << number;
        EXPECT_EQ(lastClaim(number), before.AddDays(-1));
        EXPECT_GE(changes, 1);
        // Both currencies are added up so that the check holds whichever of them the day pays.
        const int walletBefore = soft() + hard();
        panel->Pressed_ClaimNext();
        EXPECT_EQ(status(number), DailyRewardStatus::AlreadyClaimed) << "claimed without a change of date";
        EXPECT_GT(soft() + hard(), walletBefore);
    }

    // This date stands for a day never claimed. One day back from it would fall before year 1, so
    // the skip cannot simply subtract a day as it did for days 2 and 3.
    day(4).persistentData()->SetLastClaimed(DateTime(1, 1, 1, 1, 0, 0));
    panel->Pressed_SkipDay();
    EXPECT_EQ(lastClaim(4), DateTime(2019, 11, 6)) << "a day never claimed goes to a fixed past date";
    DailyRewardInfo_DAO::OnDailyRewardStatusChange.Remove(EventKey::Explicit(this));
}

TEST_F(DailyRewardsDebug, TheToggleShowsTheVersionsAndTheRowsFollowTheCalendarEveryFrame)
{
    At(DateTime(2026, 5, 14, 12, 0, 0));
    GameObject& rows = run->save.harness->CreateGameObject("Rows");
    // The rows start hidden, so the first toggle shows them and the second one hides them again.
    rows.SetActive(false);
    panel->rowsPanel = &rows;
    panel->versionText = &AddText("Version");
    // Index 1 is the second row, which shows day 2. Only this row gets its texts here.
    panel->rows[1].Day = &AddText("Day");
    panel->rows[1].Status = &AddText("Status");
    panel->rows[1].SkipTime = &AddText("SkipTime");
    panel->rows[1].LastClaim = &AddText("LastClaim");

    panel->Pressed_Toggle();
    EXPECT_TRUE(rows.activeSelf());
    const TimeDataInfo* data = clock->GetData();
    const std::string saved = data && data->persistentData ? data->persistentData->applicationVersion : "-";
    EXPECT_EQ(panel->versionText->text(),
              "v" + DailyRewards_Debug::MajorMinor(run->save.harness->settings().versionText) + " / saved " +
                  DailyRewards_Debug::MajorMinor(saved));

    rewards->ClaimNextDailyReward();
    panel->Pressed_SkipDay();
    // The row texts are written as frames pass, so one frame has to run between the presses and
    // the reads.
    run->save.harness.frames(1);
    EXPECT_EQ(panel->rows[1].Day->text(), "2");
    EXPECT_EQ(panel->rows[1].Status->text(), "ReadyToClaim");
    EXPECT_EQ(panel->rows[1].SkipTime->text(), "True");
    EXPECT_EQ(panel->rows[1].LastClaim->text(), DateTimeText::ToSaveText(lastClaim(2)));

    panel->Pressed_Toggle();
    EXPECT_FALSE(rows.activeSelf());
    // The claim is made while the rows are hidden, so the text left over from before no longer
    // matches the calendar.
    panel->Pressed_ClaimNext();
    run->save.harness.frames(1);
    EXPECT_EQ(panel->rows[1].Status->text(), "ReadyToClaim") << "hidden rows are not refreshed";
}

TEST(DailyRewardsDebugVersion, MajorMinorKeepsTheFirstTwoParts)
{
    // The parts are handled as text: "2.10" keeps its zero, which a number would lose. With fewer
    // than two parts the input comes back unchanged, and empty stays empty.
    const std::pair<const char*, const char*> cases[] = {{"1.4.2", "1.4"}, {"2.10", "2.10"}, {"3", "3"}, {"", ""}};
    for (const auto& [version, expected] : cases) EXPECT_EQ(DailyRewards_Debug::MajorMinor(version), expected);
}
