// The daily calendar: one day claimable per date of the internet clock, in order, starting again after the last
// day; the option offered, the currency paid, the state kept across a restart, and the time reward that shares
// the clock tick.
#include <gtest/gtest.h>
#include "DailyCalendarRun.h"
#include "frame/BuildFlavour.h"
#include "playerdata/ApplicationData_Persistent.h"
#include "playerdata/DailyRewards_Debug.h"

TEST_F(DailyCalendar, DayOneIsClaimableAtOnceAndTheNextDayAtTheNextDateNotTwentyFourHoursLater)
{
    // Half an hour before midnight, so the next date arrives long before 24 hours have passed.
    At(DateTime(2026, 5, 14, 23, 30, 0));
    ASSERT_TRUE(rewards->IsDailyRewardReadyToBeClaimed());
    const int before = soft();
    rewards->ClaimNextDailyReward();
    EXPECT_EQ(soft(), before + 100);
    // A currency claim reports its amount, with car_000 in the car's place.
    EXPECT_EQ(claims, (std::vector<std::pair<int, CarID>>{{100, CarID::car_000}}));
    EXPECT_EQ(status(1), DailyRewardStatus::AlreadyClaimed);
    EXPECT_EQ(rewards->GetCurrentDay(), 1);
    EXPECT_EQ(rewards->GetDaysBeforeBigReward(), 4);

    At(DateTime(2026, 5, 14, 23, 59, 59));
    EXPECT_EQ(status(2), DailyRewardStatus::Blocked);
    EXPECT_FALSE(rewards->IsDailyRewardReadyToBeClaimed());
    const int hardBefore = hard();
    // Claim is called on the day itself, past the calendar's own check, so the day has to refuse
    // by its own state.
    day(2).Claim(false);
    EXPECT_EQ(hard(), hardBefore) << "a day still waiting for its date grants nothing";
    EXPECT_EQ(claims.size(), 1u);

    // Only 30 minutes and one second after the first claim, but a new date, which is all that day
    // 2 waits for.
    At(DateTime(2026, 5, 15, 0, 0, 1));
    EXPECT_EQ(status(2), DailyRewardStatus::ReadyToClaim);
    // The index counts from zero, so 1 means day 2.
    EXPECT_EQ(rewards->nextDailyRewardIndex, 1);
    day(2).Claim(true);
    // Day 2 pays 5 hard currency, and the claim with `true` pays 5 * 2 = 10.
    EXPECT_EQ(hard(), hardBefore + 10) << "doubled after the video";
    EXPECT_EQ(rewards->GetDaysBeforeBigReward(), 3);
}

TEST_F(DailyCalendar, OnlyTheDayOfTheYearCountsAndNothingMovesWithoutInternetTime)
{
    At(DateTime(2026, 3, 1, 12, 0, 0));
    rewards->ClaimNextDailyReward();
    // Neither 2026 nor 2027 is a leap year, so 1 March is day 31 + 28 + 1 = 60 in both. The dates
    // compare as equal and day 2 stays shut.
    At(DateTime(2027, 3, 1, 12, 0, 0));
    EXPECT_EQ(status(2), DailyRewardStatus::Blocked) << "a year later, same day of the year";

    // Only the internet time is removed; the game clock moves on to 2 March. If the calendar went
    // by the game clock, day 2 would open here.
    utility->timeFromInternet.reset();
    clock->SetCurrentDateTime(DateTime(2027, 3, 2, 12, 0, 0));
    rewards->CheckDailyRewardStatus(1.0f);
    EXPECT_EQ(status(2), DailyRewardStatus::Blocked);
    // Each At() ticks once for one second, which makes two seconds; the third tick had no internet
    // time and took nothing off.
    EXPECT_FLOAT_EQ(rewards->timeRewardInfo->persistentData()->timeLeft(), 600.0f - 2.0f)
        << "only the ticks with internet time counted";
}

TEST_F(DailyCalendar, ClaimingTheLastDayStartsAgainWithDayOneAtTheNextDate)
{
    for (int i = 0; i < 5; ++i) {
        // One claim on each date from 10 to 14 May, so the last claim falls on the 14th.
        At(DateTime(2026, 5, 10 + i, 9, 0, 0));
        ASSERT_TRUE(rewards->IsDailyRewardReadyToBeClaimed()) << "day " << i + 1;
        rewards->ClaimNextDailyReward();
    }
    // The fifth claim resets the count to 0 instead of leaving it at 5, and every day goes back to
    // Blocked, not AlreadyClaimed. Day 1 is the current day again but still waits for a new date.
    EXPECT_EQ(rewards->GetCurrentDay(), 0);
    EXPECT_EQ(rewards->nextDailyRewardIndex, 0);
    EXPECT_FALSE(rewards->dailyRewardCompleted);
    for (int number = 1; number <= 5; ++number) EXPECT_EQ(status(number), DailyRewardStatus::Blocked) << number;
    EXPECT_TRUE(day(1).persistentData()->currentDailyReward());
    At(DateTime(2026, 5, 14, 23, 0, 0));
    EXPECT_FALSE(rewards->IsDailyRewardReadyToBeClaimed()) << "not on the date of the last claim";
    At(DateTime(2026, 5, 15, 8, 0, 0));
    EXPECT_TRUE(rewards->IsDailyRewardReadyToBeClaimed());
}

TEST_F(DailyCalendar, AnOwnedCarOffersTheSecondOptionAndAWonCarIsReadyToClaim)
{
    // The option is picked when this is called, so it must be called again after the garage
    // changes for the other option to show.
    day(5).InitializeCurrentRewardPrice();
    ASSERT_TRUE(day(5).currentRewardPrice);
    EXPECT_EQ(day(5).currentRewardPrice->type, DailyReward_OptionType::car);
    EXPECT_FALSE(rewards->IsCarRewardAlreadyUnlocked());

    for (int i = 0; i < 5; ++i) {
        At(DateTime(2026, 5, 10 + i, 9, 0, 0));
        day(i + 1).InitializeCurrentRewardPrice();
        day(i + 1).Claim(false);
    }
    // The claim does not hand the car over outright: it marks the car ready to claim and records
    // the daily reward as the reason.
    EXPECT_TRUE(run->carRecord(CarID::car_002).readyToClaim());
    EXPECT_EQ(run->carRecord(CarID::car_002).unlockReason, CarInfo_DAO::UnlockReason::daily_reward);
    EXPECT_EQ(claims.back().second, CarID::car_002);
    EXPECT_TRUE(rewards->IsCarRewardAlreadyUnlocked());
    day(5).InitializeCurrentRewardPrice();
    // With the car won, the same day falls through to its second option, the 1500 soft currency.
    EXPECT_EQ(day(5).currentRewardPrice->type, DailyReward_OptionType::currency_soft);
    EXPECT_EQ(day(5).currentRewardPrice->currency, 1500);
}

TEST_F(DailyCalendar, TheCalendarSurvivesARestartAndTheFirstRunStepDoesNotReopenDayOne)
{
    At(DateTime(2026, 5, 14, 10, 0, 0));
    rewards->ClaimNextDailyReward();
    // Restart saves, destroys the run and builds a new one over the same data folder, so what
    // follows comes from what was stored.
    Restart();
    At(DateTime(2026, 5, 14, 18, 0, 0));
    EXPECT_EQ(status(1), DailyRewardStatus::AlreadyClaimed);
    // Still the date of the claim: the start must neither reopen day 1 nor open day 2 early.
    EXPECT_FALSE(rewards->IsDailyRewardReadyToBeClaimed());
    EXPECT_EQ(rewards->GetCurrentDay(), 1);
    At(DateTime(2026, 5, 15, 10, 0, 0));
    EXPECT_EQ(status(2), DailyRewardStatus::ReadyToClaim);
    EXPECT_TRUE(rewards->IsDailyRewardReadyToBeClaimed());
}

TEST_F(DailyCalendar, AnUnreadableDayRecordIsRebuiltAndDayOneIsClaimable)
{
    At(DateTime(2026, 5, 14, 10, 0, 0));
    rewards->ClaimNextDailyReward();
    At(DateTime(2026, 5, 15, 10, 0, 0));
    rewards->ClaimNextDailyReward();
    run->save.SaveNow();
    // The record's id is the row's, 100 plus the day number, so 101 belongs to day 1.
    const std::string file = run->save.FilePath("DailyRewardInfo_DAO_101");
    ASSERT_TRUE(std::filesystem::exists(file));
    // The pointer goes first because its object dies with the run. The run itself must end before
    // the file is damaged, so that it cannot write the record again.
    rewards = nullptr;
    run.reset();
    { std::ofstream(file, std::ios::trunc) << "not a record"; }
    Start();
    // The same date as the claim of day 2. With intact records nothing would be ready now, so a
    // claimable day can only come from the rebuild.
    At(DateTime(2026, 5, 15, 11, 0, 0));
    EXPECT_TRUE(rewards->IsDailyRewardReadyToBeClaimed()) << "without the old version's keys day 1 opens";
    const int before = soft();
    rewards->ClaimNextDailyReward();
    EXPECT_EQ(soft(), before + 100);

    RemoteConfig::RemoteConfigReaded.Raise();   // a configuration applied again binds the days again
    EXPECT_EQ(status(1), DailyRewardStatus::AlreadyClaimed) << "the rebuild is no second takeover";
    EXPECT_FALSE(rewards->IsDailyRewardReadyToBeClaimed());
}

// The old-version store mirrors the calendar at every save; a migration from it offers the day after the last
// one claimed, never a claimed day again.
TEST_F(DailyCalendar, AMigrationFromTheOldVersionStoreOffersTheDayAfterTheLastClaimed)
{
    At(DateTime(2026, 5, 14, 10, 0, 0));
    rewards->ClaimNextDailyReward();
    At(DateTime(2026, 5, 15, 10, 0, 0));
    ASSERT_EQ(status(2), DailyRewardStatus::ReadyToClaim);
    // The start stamps the old-version store with the year 2999, which makes it count as newer
    // than the files just saved.
    Restart(true);
    ASSERT_TRUE(ZAV_ObscuredPrefs::ShouldLoadFromLegacy4());
    ManagerSaveGame::Post_SaveGameSystemReady.Raise();
    At(DateTime(2026, 5, 15, 12, 0, 0));
    EXPECT_EQ(status(1), DailyRewardStatus::AlreadyClaimed);
    EXPECT_EQ(status(2), DailyRewardStatus::ReadyToClaim);
    EXPECT_FALSE(day(1).CanBeClaimed());
}

TEST_F(DailyCalendar, UnreadableTimeAndDistanceRecordsAreTakenFromTheOldVersionStore)
{
    // Two ticks take the time reward from 600 to 598 seconds, and the 250 metres added next take
    // the distance reward from 1000 to 750. These are the figures expected back from the
    // old-version store.
    At(DateTime(2026, 5, 14, 10, 0, 0));
    At(DateTime(2026, 5, 14, 10, 0, 1));
    run->record().SetTotalMetersDriven(run->record().totalMetersDriven() + 250.0f);
    run->save.SaveNow();
    const std::string folder = data.path() + "/files/";
    rewards = nullptr;
    run.reset();
    // Both files are torn after the run has ended, so the old-version store is the only place left
    // that holds the progress.
    for (const char* file : {"TimeReward_DAO_.txt", "DistanceRewardInfo_DAO_.txt"}) {
        ASSERT_TRUE(std::filesystem::exists(folder + file)) << file;
        std::ofstream(folder + file, std::ios::trunc) << "torn";
    }
    Start();
    EXPECT_FLOAT_EQ(rewards->timeRewardInfo->persistentData()->timeLeft(), 598.0f);
    EXPECT_FLOAT_EQ(rewards->distanceRewardInfo->persistentData()->distanceLeft(), 750.0f);
}

// A saved game without its application record sends every record's owner to the old-version store; a damaged
// reward record sends its reward there. Each owner then waits for the save system to be ready. A configuration
// fetched meanwhile replaces the rewards: the start, the consent and the save reach only the rewards in use.
TEST_F(DailyCalendar, ASaveWithoutItsApplicationRecordOrWithADamagedRewardRecordStartsAndSaves)
{
    At(DateTime(2026, 5, 14, 10, 0, 0));
    rewards->ClaimNextDailyReward();
    auto application = std::make_shared<ApplicationData_Persistent>();   // written by a game that was online
    application->DAO.SetLastTime(DateTime(2026, 5, 14, 10, 0, 0));
    // Only records added to the manager are written by the save, so this one is added by hand
    // before it.
    run->save.manager->Add_PersistentData(application);
    run->save.SaveNow();
    rewards = nullptr;
    run.reset();
    const std::filesystem::path folder = data.path();
    TempFolder saved;
    // A start followed by a save rewrites the files, so each round begins from this untouched
    // copy; otherwise the damage of one round would blend into the next.
    std::filesystem::copy(folder, saved.path(), std::filesystem::copy_options::recursive);

    for (const char* damaged : {"DAO_ApplicationData_", "TimeReward_DAO_", "DistanceRewardInfo_DAO_",
                                "DailyRewardInfo_DAO_101", "DailyRewardInfo_DAO_102"}) {
        SCOPED_TRACE(damaged);
        std::filesystem::remove_all(folder);
        std::filesystem::copy(saved.path(), folder, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = folder / "files" / (std::string(damaged) + ".txt");
        ASSERT_TRUE(std::filesystem::exists(file));
        // Two different faults: the application record is missing altogether, while a reward
        // record exists but cannot be read. The string_view makes the comparison one of text, not
        // of pointers.
        if (std::string_view(damaged) == "DAO_ApplicationData_") std::filesystem::remove(file);
        else std::ofstream(file, std::ios::trunc) << "torn";
        Start(false, true);
        At(DateTime(2026, 5, 14, 11, 0, 0));
        run->save.SaveNow();
        // Being readable after the save shows that the damaged record was written anew and the
        // others were not harmed.
        EXPECT_TRUE(ReadRecordFile<TimeReward_DAO>(run->save.FilePath("TimeReward_DAO_")).value);
        EXPECT_TRUE(ReadRecordFile<DistanceRewardInfo_DAO>(run->save.FilePath("DistanceRewardInfo_DAO_")).value);
        EXPECT_TRUE(ReadRecordFile<DailyRewardInfo_DAO>(run->save.FilePath("DailyRewardInfo_DAO_101")).value);
        rewards = nullptr;
        run.reset();
    }
}

TEST_F(DailyCalendar, ACalendarShorterThanTheDaysTheCardsReadHasNoBigReward)
{
    rows = {Day(1, "currency_soft", "100"), Day(2, "car", "car_002")};
    // SetUp has already started a five-day game. It is ended first because Start builds the new
    // run before its assignment would release the old one, and two runs would then overlap.
    run.reset();
    Start();
    EXPECT_FALSE(rewards->IsCarRewardAlreadyUnlocked());
    EXPECT_FALSE(rewards->IsSkinRewardReady());
    // No day is claimed yet, so the answer is the full length of this calendar, 2, even though its
    // last day holds a car.
    EXPECT_EQ(rewards->GetDaysBeforeBigReward(), 2);
}

TEST_F(DailyCalendar, TheTimeRewardIsReadyAfterItsSecondsOfTicksAndPaysAsADailyReward)
{
    // The internet time is set directly instead of through At(), which would add a tick of its own
    // and spoil the count: 599 ticks leave one second, and the 600th makes the reward ready.
    utility->timeFromInternet = DateTime(2026, 5, 14, 10, 0, 0);
    for (int i = 0; i < 599; ++i) rewards->CheckDailyRewardStatus(1.0f);
    EXPECT_FALSE(rewards->timeRewardInfo->persistentData()->readyToClaim());
    rewards->CheckDailyRewardStatus(1.0f);
    EXPECT_TRUE(rewards->timeRewardInfo->persistentData()->readyToClaim());
    EXPECT_TRUE(rewards->HasRewardToClaim());
    PlayerInfo::CurrencyInputSource source{};
    PlayerInfo::CurrencyEarned.Add(EventKey::Explicit(this), [&](int, PlayerInfo::CurrencyInputSource from, std::string) { source = from; });
    rewards->timeRewardInfo->Claim(false);
    // The handler refers to a local variable of this test and the event is static, so it has to be
    // removed before the test returns.
    PlayerInfo::CurrencyEarned.Remove(EventKey::Explicit(this));
    EXPECT_EQ(source, PlayerInfo::CurrencyInputSource::daily_reward);
    // Claiming starts the countdown again at its full length.
    EXPECT_FLOAT_EQ(rewards->timeRewardInfo->persistentData()->timeLeft(), 600.0f);
}

TEST_F(DailyCalendar, TheDeveloperPanelDoesNothingInAPlayersBuild)
{
    ASSERT_FALSE(IsDeveloperBuild());
    At(DateTime(2026, 5, 14, 12, 0, 0));
    // With day 1 claimed, day 2 is blocked. A button that worked would therefore show in its
    // status, its last claim time or the wallet.
    rewards->ClaimNextDailyReward();
    DailyRewards_Debug& panel = run->save.harness.Spawn<DailyRewards_Debug>();
    const DateTime lastClaim = day(2).persistentData()->lastClaimed();
    // Both currencies are added up, so a payment in either would change the sum.
    const int wallet = soft() + hard();
    for (auto pressed : {&DailyRewards_Debug::Pressed_Toggle, &DailyRewards_Debug::Pressed_SkipDay,
                         &DailyRewards_Debug::Pressed_Back6Hours, &DailyRewards_Debug::Pressed_Back1Minute,
                         &DailyRewards_Debug::Pressed_ClaimNext})
        (panel.*pressed)();
    EXPECT_FALSE(panel.ShowText);
    EXPECT_EQ(status(2), DailyRewardStatus::Blocked);
    EXPECT_EQ(day(2).persistentData()->lastClaimed(), lastClaim);
    EXPECT_EQ(soft() + hard(), wallet);
}

// A day whose first option does not parse offers its second; one with neither offers nothing, and its claim
// still moves the calendar on. A configuration without a time row leaves the ticks and the save to run.
TEST_F(DailyCalendar, ADayWithoutAFirstOptionOffersTheSecondOrNothingAndTheCalendarMovesOn)
{
    // Day 1 has an unknown type and, by default, "None" as its second option, so nothing is left
    // to offer. Day 2 has the same bad type but a valid second option worth 70.
    rows = {Day(1, "bogus", "1"), Day(2, "bogus", "1", "currency_soft", "70"), Day(3, "currency_soft", "300")};
    run.reset();
    Start();
    At(DateTime(2026, 5, 14, 12, 0, 0));
    const int before = soft();
    rewards->ClaimNextDailyReward();
    EXPECT_EQ(soft(), before);
    EXPECT_EQ(status(1), DailyRewardStatus::AlreadyClaimed);
    // The index moves to day 2 although nothing was paid; a day that cannot pay must not block
    // those after it.
    EXPECT_EQ(rewards->nextDailyRewardIndex, 1);
    At(DateTime(2026, 5, 15, 12, 0, 0));
    rewards->ClaimNextDailyReward();
    EXPECT_EQ(soft(), before + 70);

    run->config->inGameData->abtest_retention_rewards.rewardsInfo = {
        std::make_shared<DistanceRewardInfo>(RewardType::distance, 8, 1000.0f, 250)};
    // Raising the event applies the changed configuration to the running rewards, which then have
    // no time reward at all.
    RemoteConfig::RemoteConfigReaded.Raise();
    ASSERT_FALSE(rewards->timeRewardInfo);
    // This tick and the save below run without a time reward, and day 3 must still open on its
    // date.
    At(DateTime(2026, 5, 16, 12, 0, 0));
    EXPECT_EQ(status(3), DailyRewardStatus::ReadyToClaim);
    run->save.SaveNow();
}
