// The unlock check of a car: one running result through its alternatives, re-checked when the distance grows,
// a challenge is completed or the blueprints change, and forced by the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProfileRun.h"
#include "platform/support/temp_folder.h"
#include "playerdata/CarConfig.h"
#include "frame/analytics/ManagerAnalytics.h"

namespace {
using Reason = CarInfo_DAO::UnlockReason;

// Builds the row for car_005 with a distance of 1000 metres and a price of 500. `unlock1` and
// `unlock2` are alternatives, of which one is enough; the comma-separated tokens inside one are
// worked through from left to right.
GarageRow UnlockRow(std::string unlock1, std::string unlock2 = "", std::string challenges = "none")
{
    return {.car_id = "car_005", .is_active = true, .garage_order = 2, .currency_price = 500, .meters = 1000,
            .challenge = std::move(challenges), .unlock_1 = std::move(unlock1), .unlock_2 = std::move(unlock2)};
}

// Starts a game with a first car and the car under test behind it. The folder is declared before
// the run, which needs its path and must end before it is removed.
struct UnlockRun {
    TempFolder data;
    ProfileRun run;
    explicit UnlockRun(GarageRow row) : run(data.path(), {FirstCarRow(), std::move(row)}) { run.Start(); }
    bool ready() { return run.carRecord(CarID::car_005).readyToClaim(); }
    // Sets the total rather than adding to it, so repeated calls do not accumulate. The setter
    // also triggers the unlock check.
    void Drive(float totalMeters) { run.record().SetTotalMetersDriven(totalMeters); }
};
}  // namespace

TEST(CarUnlock, ThePriceTokensKeepTheResultOfTheRequirementBeforeThem)
{
    struct Case { const char* name; GarageRow row; float driven; bool ready; };
    // With "meters,currency" at 999 the distance gives false and the price token passes that on;
    // at 1000 it passes on true, so the limit itself counts. With "currency,meters" the price
    // token meets the starting false, and even 5000 metres cannot lift the result again. Tokens
    // match exactly: the capital letter and the leading space make both parts of "Meters, meters"
    // unknown.
    const Case cases[] = {
        {"meters then currency: short of the distance", UnlockRow("meters,currency"), 999.0f, false},
        {"meters then currency: the distance alone unlocks", UnlockRow("meters,currency"), 1000.0f, true},
        {"currency then meters starts from false", UnlockRow("currency,meters"), 5000.0f, false},
        {"meters, or currency in the second alternative: short", UnlockRow("meters", "currency"), 999.0f, false},
        {"meters, or currency in the second alternative: driven", UnlockRow("meters", "currency"), 1000.0f, true},
        {"only a price never unlocks by itself", UnlockRow("currency"), 5000.0f, false},
        {"unknown tokens make an alternative that never holds", UnlockRow("Meters, meters"), 5000.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnlockRun unlock(c.row);
        unlock.Drive(c.driven);
        EXPECT_EQ(unlock.ready(), c.ready);
        if (c.ready) {
            EXPECT_EQ(unlock.run.carRecord(CarID::car_005).unlockReason, Reason::conditions_completed);
        }
        EXPECT_FALSE(unlock.run.carRecord(CarID::car_005).owned()) << "an unlock is claimed, never owned at once";
    }
}

TEST(CarUnlock, AChallengeAlternativeHoldsOnceEveryListedChallengeIsCompleted)
{
    UnlockRun unlock(UnlockRow("challenge", "", "radar_1,trial_2"));
    ChallengeInfo_DAO& radar = unlock.run.AddChallenge(ChallengeID::radar_1);
    ChallengeInfo_DAO& trial = unlock.run.AddChallenge(ChallengeID::trial_2);
    // One of the two listed challenges is not enough. Completing it triggers a check that must
    // still fail.
    radar.SetCompleted(true);
    EXPECT_FALSE(unlock.ready());
    trial.SetCompleted(true);
    EXPECT_TRUE(unlock.ready());
    EXPECT_EQ(unlock.run.cars->GetCarUnlockedByChallenge(ChallengeID::trial_2), &unlock.run.car(CarID::car_005));
    // The lookup must return the requirement object held by the car's own price, so the pointers
    // are compared.
    EXPECT_EQ(unlock.run.cars->GetFirstChallengeReq(ChallengeType::radar),
              unlock.run.car(CarID::car_005).carPrice->GetChallengeReq(ChallengeType::radar));
    EXPECT_EQ(unlock.run.cars->GetFirstChallengeReq(ChallengeType::destruction), nullptr);
}

// An empty challenge list makes a requirement for `none`, which no catalogue holds.
TEST(CarUnlock, AChallengeTokenWithAnEmptyListNeverUnlocksTheCar)
{
    UnlockRun unlock(UnlockRow("challenge", "", ""));
    unlock.run.AddChallenge(ChallengeID::radar_1).SetCompleted(true);
    // The distance is far beyond 1000 metres, but the row has no meters token, so it cannot help.
    unlock.Drive(1.0e6f);
    EXPECT_FALSE(unlock.run.car(CarID::car_005).CheckUnlockingCondition(true));
    EXPECT_FALSE(unlock.ready());
}

TEST(CarUnlock, AChallengeTheCatalogueDoesNotHoldCountsAsNotCompleted)
{
    UnlockRun unlock(UnlockRow("challenge", "", "destruction_3"));
    // A completed challenge that the row does not list must not satisfy the requirement for
    // `destruction_3`.
    unlock.run.AddChallenge(ChallengeID::radar_1).SetCompleted(true);
    EXPECT_FALSE(unlock.run.car(CarID::car_005).CheckUnlockingCondition(true));
}

TEST(CarUnlock, AForcedCheckOfAnOwnedCarFollowsItsRequirementsAndKeepsOwnership)
{
    UnlockRun unlock(UnlockRow("meters"));
    CarInfo& car = unlock.run.car(CarID::car_005);
    unlock.run.carRecord(CarID::car_005).SetOwned(true);
    // Unforced, the check returns true for an owned car without looking at its requirements.
    // Forced, it evaluates them, which gives false on the next line because nothing has been
    // driven.
    EXPECT_TRUE(car.CheckUnlockingCondition(false)) << "an owned car is not checked";
    EXPECT_FALSE(car.CheckUnlockingCondition(true));
    EXPECT_FALSE(unlock.ready());
    // This setter changes the distance without starting a check, so the forced call that follows
    // is what makes the car ready.
    unlock.run.record().SetTotalMetersDrivenDontCheck(1000.0f);
    EXPECT_TRUE(car.CheckUnlockingCondition(true));
    EXPECT_TRUE(unlock.ready());
    EXPECT_TRUE(unlock.run.carRecord(CarID::car_005).owned());
}

TEST(CarUnlock, AnInactiveCarIsNotCheckedWhenTheDistanceGrows)
{
    GarageRow row = UnlockRow("meters");
    row.is_active = false;
    UnlockRun unlock(row);
    // The distance is well past the 1000 metres required, so the inactive flag is what keeps the
    // car from becoming ready.
    unlock.Drive(5000.0f);
    EXPECT_FALSE(unlock.ready());
}

TEST(CarUnlock, AClaimOwnsAReadyCarAndLeavesAnyOtherCarAsItIs)
{
    UnlockRun unlock(UnlockRow("meters"));
    CarInfo& car = unlock.run.car(CarID::car_005);
    // The car is not ready yet, so this claim has no effect. The same call after the drive takes
    // ownership and clears the ready flag.
    car.UnlockCar(Reason::conditions_completed);
    EXPECT_FALSE(car.IsOwned());
    unlock.Drive(1000.0f);
    car.UnlockCar(Reason::conditions_completed);
    EXPECT_TRUE(car.IsOwned());
    EXPECT_FALSE(car.IsReadyToClaim());
}

// A car whose holding alternative ended on a distance is reported as unlocked by "km"; a challenge unlock is not.
TEST(CarUnlock, ADistanceUnlockIsReportedAsKm)
{
    UnlockRun unlock(UnlockRow("meters"));
    // The queue is static and may hold events from starting the run or from earlier tests.
    // Clearing it leaves just what the drive below reports.
    ManagerAnalytics::queuedEvents.clear();
    unlock.Drive(1000.0f);
    ASSERT_TRUE(unlock.ready());
    const auto reported = std::find_if(ManagerAnalytics::queuedEvents.begin(), ManagerAnalytics::queuedEvents.end(),
                                       [](const auto& event) { return event.type == ManagerAnalytics::EventType::car_ready_to_unlock; });
    // Must hold before the iterator is dereferenced, so it is an assertion that ends the test.
    ASSERT_NE(reported, ManagerAnalytics::queuedEvents.end());
    EXPECT_EQ(reported->parameters.at("unlock_type"), AnalyticsValue::EnumMember("km"));
    EXPECT_EQ(reported->parameters.at("car_id_noconversion"), AnalyticsValue::EnumMember("car_005"));
}
