// A running game with a five-day calendar, the internet clock and the game clock under the test's hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProfileRun.h"
#include "frame/DateTimeText.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeManagerImpl.h"
#include "platform/support/temp_folder.h"
#include "playerdata/DailyRewardInfo.h"
#include "playerdata/DailyRewardInfo_DAO.h"
#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/ManagerRewards.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "playerdata/TimeRewardInfo.h"
#include "playerdata/TimeReward_DAO.h"

using Row = ABTest_daily_reward::Daily_reward_Item;

inline Row Day(int day, std::string type1, std::string value1, std::string type2 = "None", std::string value2 = "")
{
    return {day, std::move(type1), std::move(value1), std::move(type2), std::move(value2), 100 + day};
}

// Five days: soft 100, hard 5, soft 300, soft 400, the car car_002 or soft 1500.
inline std::vector<Row> FiveDays()
{
    return {Day(1, "currency_soft", "100"), Day(2, "currency_hard", "5"), Day(3, "currency_soft", "300"),
            Day(4, "currency_soft", "400"), Day(5, "car", "car_002", "currency_soft", "1500")};
}

struct DailyCalendar : ::testing::Test {
    TempFolder data;
    std::unique_ptr<ProfileRun> run;
    ManagerRewards* rewards = nullptr;
    InternetTimeUtility* utility = nullptr;
    TimeManagerImpl* clock = nullptr;
    std::vector<Row> rows = FiveDays();
    std::vector<std::pair<int, CarID>> claims;

    void SetUp() override { Start(); }

    static std::vector<GarageRow> Garage()
    {
        return {FirstCarRow(), {.car_id = "car_002", .is_active = true, .garage_order = 2}};
    }
    // The garage, the calendar and the time and distance rewards, as a configuration is applied.
    std::shared_ptr<RemoteData> Configuration(Logger& log) const
    {
        std::shared_ptr<RemoteData> configuration = GarageConfiguration(Garage(), log);
        configuration->abtest_daily_reward.daily_rewards = rows;
        EXPECT_TRUE(configuration->abtest_daily_reward.Initialize(log).ok());
        configuration->abtest_retention_rewards.rewardsInfo = {
            std::make_shared<TimeRewardInfo>(RewardType::time, 7, 600.0f, 50),
            std::make_shared<DistanceRewardInfo>(RewardType::distance, 8, 1000.0f, 250)};
        return configuration;
    }

    // `migrate`: the old-version store reads as saved after the files, so every day is taken over from it.
    // `fetchBeforeConsent`: as in the game, the rewards start before the save system is ready, and a fetched
    // configuration replaces them before it is.
    void Start(bool migrate = false, bool fetchBeforeConsent = false)
    {
        run = std::make_unique<ProfileRun>(data.path(), Garage());
        run->config->inGameData = Configuration(run->save.harness->log());
        const ABTest_daily_reward& daily = run->config->inGameData->abtest_daily_reward;
        GameObject& clockObject = run->save.harness->CreateGameObject("TimeManager");
        utility = &clockObject.AddComponent<InternetTimeUtility>();
        clock = &clockObject.AddComponent<TimeManagerImpl>();
        clock->internetTimeUtiliy = utility;
        SavedRecordIds ids;
        ids.dailyRewards = daily.GetIDs_Int();
        run->save.Start(ids);
        if (migrate) {
            ZAV_ObscuredPrefs::SetString(ZAV_ObscuredPrefs::kManagerTimeKey,
                                         DateTimeText::ToSaveText(DateTime(2999, 1, 1, 0, 0, 0)), true);
        }
        run->playerData->Initialize(nullptr);
        run->cars->Initialize(nullptr);
        if (!fetchBeforeConsent) run->save.Consent();
        rewards = &run->save.harness.Spawn<ManagerRewards>();
        rewards->Initialize(nullptr);
        if (fetchBeforeConsent) {
            run->config->inGameData = Configuration(run->save.harness->log());
            RemoteConfig::RemoteConfigReaded.Raise();
            run->save.Consent();
        }
        ASSERT_EQ(rewards->dailyRewardInfos.size(), rows.size());
        ManagerRewards::OnDailyRewardClaim.Add(EventKey::Explicit(this), [this](int currency, CarID car) { claims.emplace_back(currency, car); });
    }
    void Restart(bool migrate = false)
    {
        run->save.SaveNow();
        rewards = nullptr;
        run.reset();
        Start(migrate);
    }
    // The internet clock (device-local) and the game clock both read `time`; one tick follows.
    void At(const DateTime& time)
    {
        utility->timeFromInternet = time;
        utility->timeWhenTimeUpdated = static_cast<float>(run->save.harness->time().realtimeSinceStartup());
        clock->SetCurrentDateTime(time);
        rewards->CheckDailyRewardStatus(1.0f);
    }
    DailyRewardInfo& day(int number) { return *rewards->dailyRewardInfos[static_cast<std::size_t>(number - 1)]; }
    DailyRewardStatus status(int number) { return day(number).persistentData()->dailyRewardStatus(); }
    int soft() { return run->record().totalSoftCurrency(); }
    int hard() { return run->record().totalHardCurrency(); }
};
