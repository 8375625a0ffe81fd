// The distance reward: its saved record counts the metres left down on the player's total, becomes ready at 0,
// pays once per claim and starts again; the count survives a save and a new start.
#include <gtest/gtest.h>

#include <memory>

#include "ProfileRun.h"
#include "platform/support/temp_folder.h"
#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/ManagerRewards.h"

namespace {
constexpr float kRewardMeters = 1000.0f;
constexpr int kRewardCurrency = 250;

// The folder is declared before the run and so is destroyed after it. It also outlasts a restart
// within a test, which lets the next run find the saved files.
struct DistanceReward : ::testing::Test {
    TempFolder data;
    std::unique_ptr<ProfileRun> run;
    ManagerRewards* rewards = nullptr;

    void SetUp() override { Start(); }

    // Serves for the first start and for a restart on the same folder. The reward goes into the
    // configuration before the run starts, and the manager is spawned and initialized only
    // afterwards.
    void Start()
    {
        run = std::make_unique<ProfileRun>(data.path(), std::vector<GarageRow>{FirstCarRow()});
        run->config->inGameData->abtest_retention_rewards.rewardsInfo = {
            std::make_shared<DistanceRewardInfo>(RewardType::distance, 3, kRewardMeters, kRewardCurrency)};
        run->StartAndConsent();
        rewards = &run->save.harness.Spawn<ManagerRewards>();
        ASSERT_TRUE(rewards->CanInitialize());
        rewards->Initialize(nullptr);
        ASSERT_TRUE(rewards->distanceRewardInfo);
    }
    DistanceRewardInfo_DAO& record() { return *rewards->distanceRewardInfo->persistentData(); }
    // Drives by raising the player's total; the reward is never touched directly, so the tests go
    // through its reaction to the total.
    void Drive(float meters) { run->record().SetTotalMetersDriven(run->record().totalMetersDriven() + meters); }
};
}  // namespace

TEST_F(DistanceReward, TheMetresLeftCountDownToReadyAndAClaimPaysOnceAndStartsAgain)
{
    EXPECT_FLOAT_EQ(record().distanceLeft(), kRewardMeters) << "a fresh record counts the full distance";
    EXPECT_EQ(record().rewardID, 3);
    Drive(600.0f);
    EXPECT_FLOAT_EQ(record().distanceLeft(), 400.0f);
    EXPECT_FALSE(record().readyToClaim());
    // Only 400 metres were left, so 300 of these 700 are surplus. They are not carried over: the
    // claim below starts again at the full 1000.
    Drive(700.0f);
    EXPECT_FLOAT_EQ(record().distanceLeft(), 0.0f) << "never below 0";
    EXPECT_TRUE(record().readyToClaim());

    const int before = run->record().totalSoftCurrency();
    int claimed = 0;
    // The key is the address of a local, and the handler refers to it, so it is removed before the
    // test ends.
    RewardsInfo::OnRewardClaimed.Add(EventKey::Explicit(&claimed), [&claimed](RewardType) { ++claimed; });
    rewards->distanceRewardInfo->Claim(false);
    rewards->distanceRewardInfo->Claim(false);
    RewardsInfo::OnRewardClaimed.Remove(EventKey::Explicit(&claimed));
    EXPECT_EQ(claimed, 1) << "a second tap finds nothing ready";
    EXPECT_EQ(run->record().totalSoftCurrency(), before + kRewardCurrency);
    EXPECT_FALSE(record().readyToClaim());
    EXPECT_FLOAT_EQ(record().distanceLeft(), kRewardMeters);
    EXPECT_NEAR(rewards->GetDistanceFormatted(), kRewardMeters * 0.001f, 1e-4f) << "kilometres by default";
}

TEST_F(DistanceReward, TheCountSurvivesASaveAndTheNextStart)
{
    Drive(250.0f);
    run->save.SaveNow();
    // The manager belongs to the run that is about to go, so the pointer is cleared with it.
    rewards = nullptr;
    // Ends the old run first. The assignment in Start would otherwise build the new run on the
    // same folder while the old one still lives.
    run.reset();
    Start();
    EXPECT_FLOAT_EQ(record().distanceLeft(), kRewardMeters - 250.0f);
    Drive(100.0f);
    // 750 were left at the restart and 100 more were driven, which gives 650. Taking the whole
    // total of 350 off the saved 750 would count the first 250 twice and give 400.
    EXPECT_FLOAT_EQ(record().distanceLeft(), kRewardMeters - 350.0f) << "counted from the total at the start";
}
