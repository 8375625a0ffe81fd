// The player profile: the fresh profile, sessions, the three balances and their events, the selected car and
// the old-version takeover.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>
#include <vector>

#include "ProfileRun.h"
#include "platform/support/temp_folder.h"
#include "playerdata/CarConfig.h"
#include "playerdata/PlayerInfo_Persistent.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

namespace {
// The first car is car_003 rather than car_001, the car a fresh record holds, so a test can tell a
// selection taken from the garage from an untouched default. car_007 is in the catalogue but
// inactive, which exercises the fallback.
const std::vector<GarageRow> kGarage = {
    FirstCarRow("car_003"),
    {.car_id = "car_005", .is_active = true, .garage_order = 2, .currency_price = 100, .unlock_1 = "currency"},
    {.car_id = "car_007", .is_active = false, .garage_order = 3},
};

// Records what the two static currency events announce while it is alive. Tests create one per
// case after setting the balances, so each log starts empty, and the destructor removes the
// handlers because they capture this.
struct EarnedLog {
    std::vector<std::tuple<int, PlayerInfo::CurrencyInputSource, std::string>> earned;
    std::vector<PlayerInfo::CurrencySpentArgs> spent;
    EarnedLog()
    {
        PlayerInfo::CurrencyEarned.Add(EventKey::Explicit(this),
                                       [this](int amount, PlayerInfo::CurrencyInputSource source, std::string id) {
                                           earned.emplace_back(amount, source, std::move(id));
                                       });
        PlayerInfo::CurrencySpent.Add(EventKey::Explicit(this),
                                      [this](PlayerInfo::CurrencySpentArgs args) { spent.push_back(std::move(args)); });
    }
    ~EarnedLog()
    {
        PlayerInfo::CurrencyEarned.Remove(EventKey::Explicit(this));
        PlayerInfo::CurrencySpent.Remove(EventKey::Explicit(this));
    }
};
}  // namespace

TEST(PlayerInfo, AFirstRunStartsEmptyWithTheFirstGarageCarAndEveryLaterStartCountsASession)
{
    TempFolder data;
    {
        // The block ends this run before the loop opens the same folder again, so the later runs
        // depend on what SaveNow wrote.
        ProfileRun run(data.path(), kGarage);
        run.StartAndConsent();
        EXPECT_EQ(run.record().totalSoftCurrency(), 0);
        EXPECT_EQ(run.record().totalHardCurrency(), 0);
        EXPECT_EQ(run.record().playerSessions(), 0);
        EXPECT_EQ(run.record().controlType(), ControlType::Default_buttons);
        EXPECT_EQ(run.record().cameraUse(), ManagerAnalytics::Camera_Use::default_exterior);
        EXPECT_EQ(run.record().selectedCar(), CarID::car_003) << "the car with garage order 1";
        EXPECT_EQ(run.record().logStatus(), ManagerSocial::LoginSocialStatus::not_logged_in);
        EXPECT_TRUE(run.carRecord(CarID::car_003).owned());
        EXPECT_FALSE(run.carRecord(CarID::car_005).owned());
        EXPECT_TRUE(run.profile().readySaveGame);
        run.save.SaveNow();
    }
    // Each pass loads the count the previous run saved and adds one: the fresh profile saved 0, so
    // the passes see 1 and then 2. Without the save at the end of a pass the second would see 1
    // again.
    for (int start = 1; start <= 2; ++start) {
        ProfileRun run(data.path(), kGarage);
        run.StartAndConsent();
        EXPECT_EQ(run.record().playerSessions(), start);
        run.save.SaveNow();
    }
}

TEST(PlayerInfo, GainsAddTheMagnitudeAndStopAtTheLargestBalance)
{
    // eventAmount is kept apart from the balance because the event announces the requested
    // magnitude, not the gain. From INT_MAX - 5 a gain of 10 raises the balance by 5 but is
    // announced as 10. The magnitude of INT_MIN is one more than an int can hold, so it is
    // announced as INT_MAX.
    struct Case { const char* name; int start; int quantity; int balance; int eventAmount; bool totalChanged; };
    const Case cases[] = {
        {"plain", 10, 50, 60, 50, true},
        {"a negative quantity adds its magnitude", 10, -50, 60, 50, true},
        {"zero changes no total but is announced", 10, 0, 10, 0, false},
        {"past the largest balance", INT_MAX - 5, 10, INT_MAX, 10, true},
        {"INT32_MIN, whose magnitude is no int", 0, INT_MIN, INT_MAX, INT_MAX, true},
        {"already at the largest balance", INT_MAX, 1, INT_MAX, 1, false},
    };
    TempFolder data;
    ProfileRun run(data.path(), kGarage);
    run.Start();
    for (const bool hard : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (hard ? " (hard currency)" : " (soft currency)"));
            PlayerInfo_DAO& record = run.record();
            // The starting balance is set before the handler is added, so this change is not
            // counted among the case's events. It also makes the cases independent, which lets one
            // run serve them all.
            if (hard) record.SetTotalHardCurrency(c.start);
            else record.SetTotalCurrency(c.start);
            int totalEvents = 0;
            Event<int>& totalChanged = hard ? record.TotalHardCurrencyChanged : record.TotalSoftCurrencyChanged;
            totalChanged.Add(EventKey::Explicit(&totalEvents), [&](int) { ++totalEvents; });
            EarnedLog log;
            const auto source = PlayerInfo::CurrencyInputSource::challenge;
            EXPECT_TRUE(hard ? run.profile().AddHardCurrency(c.quantity, source)
                             : run.profile().AddCurrency(c.quantity, source));
            // The record outlives the case but the counter does not, so the handler must go before
            // the scope ends. It goes before the ASSERT below, which would leave the test early.
            totalChanged.Remove(EventKey::Explicit(&totalEvents));
            EXPECT_EQ(hard ? record.totalHardCurrency() : record.totalSoftCurrency(), c.balance);
            EXPECT_EQ(totalEvents, c.totalChanged ? 1 : 0);
            // An ASSERT, because the lines after it index the first entry and would read past an
            // empty vector.
            ASSERT_EQ(log.earned.size(), 1u);
            EXPECT_EQ(std::get<0>(log.earned[0]), c.eventAmount);
            EXPECT_EQ(std::get<1>(log.earned[0]), source);
            // Both balances share one event, and this id is what tells a listener which of them
            // grew.
            EXPECT_EQ(std::get<2>(log.earned[0]), hard ? "hard_currency" : "torvane_currency");
        }
    }
}

TEST(PlayerInfo, ASpendNeverLeavesABalanceBelowZeroAndAFailedOneIsSilent)
{
    // A spend is refused when its magnitude exceeds the balance, so INT_MIN fails against 100
    // while -50 is paid and leaves 50. Spending nothing counts as paid and is still announced,
    // with amount 0.
    struct Case { const char* name; int quantity; bool paid; int balance; };
    const Case cases[] = {
        {"the whole balance", 100, true, 0},
        {"one more than the balance", 101, false, 100},
        {"a negative quantity spends its magnitude", -50, true, 50},
        {"INT32_MIN", INT_MIN, false, 100},
        {"nothing", 0, true, 100},
    };
    enum class Kind { soft, hard, video };
    TempFolder data;
    ProfileRun run(data.path(), kGarage);
    run.Start();
    PlayerInfo& profile = run.profile();
    PlayerInfo_DAO& record = run.record();
    for (const Kind kind : {Kind::soft, Kind::hard, Kind::video}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // All three balances are refilled for each case, since a paid one lowers the balance
            // the next would start from.
            record.SetTotalCurrency(100);
            record.SetTotalHardCurrency(100);
            record.SetTotalVideoTokens(100);
            EarnedLog log;
            const auto bought = PlayerInfo::CurrenyOutputSource::skin;
            const bool paid = kind == Kind::soft   ? profile.RemoveCurrency(c.quantity, bought, "skin_7")
                              : kind == Kind::hard ? profile.RemoveHardCurrency(c.quantity, bought, "skin_7")
                                                   : profile.RemoveVideoTokens(c.quantity, bought, "skin_7");
            EXPECT_EQ(paid, c.paid);
            const int balance = kind == Kind::soft   ? record.totalSoftCurrency()
                                : kind == Kind::hard ? record.totalHardCurrency()
                                                     : record.totalVideoCoins();
            EXPECT_EQ(balance, c.balance);
            if (!c.paid) {
                EXPECT_TRUE(log.spent.empty()) << "a refused spend raises nothing";
                continue;
            }
            ASSERT_EQ(log.spent.size(), 1u);
            const char* currency = kind == Kind::soft   ? "torvane_currency"
                                   : kind == Kind::hard ? "hard_currency"
                                                        : "video_tokens";
            // The announced amount is the positive difference: a quantity of -50 leaves 50 and is
            // reported as 100 - 50 = 50.
            EXPECT_EQ(log.spent[0], PlayerInfo::CurrencySpentArgs(100 - c.balance, bought, "skin_7", currency));
        }
    }
}

TEST(PlayerInfo, TheSelectedCarFallsBackToTheFirstGarageCar)
{
    // saved is put into the record and selected is what must come back. The fallback needs a car
    // with garage order 1; in the last garage the lowest order is 2, so the missing car_031 stays
    // selected.
    struct Case { const char* name; std::vector<GarageRow> garage; CarID saved; CarID selected; };
    const Case cases[] = {
        {"an active car stays", kGarage, CarID::car_005, CarID::car_005},
        {"an inactive car gives way to the first car", kGarage, CarID::car_007, CarID::car_003},
        {"a car the catalogue does not hold gives way as well", kGarage, CarID::car_031, CarID::car_003},
        {"without a first car a missing car is kept",
         {{.car_id = "car_005", .is_active = true, .garage_order = 2}}, CarID::car_031, CarID::car_031},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        ProfileRun run(data.path(), c.garage);
        run.Start();
        run.record().SetSelectedCar(c.saved);
        EXPECT_EQ(run.profile().GetPlayerSelectedCar(), c.selected);
        // The getter also repairs the record: the fallback car is written back, not just returned.
        EXPECT_EQ(run.record().selectedCar(), c.selected);
    }
}

// The one read of the selected car the garage, the drive and the miniatures share.
TEST(PlayerInfo, ThePlayerSelectedCarIsTheProfilesOrAFreshRecordsWithoutOne)
{
    // Player data left by an earlier test would be found through the static access, so it is
    // cleared first. The reads then follow the stages of a start: no manager, a manager without a
    // record, and a loaded profile.
    ResetRunWideState();
    EXPECT_EQ(ManagerPlayerData::PlayerSelectedCar(), CarID::car_001) << "no player data";
    TempFolder data;
    ProfileRun run(data.path(), kGarage);
    EXPECT_EQ(ManagerPlayerData::PlayerSelectedCar(), CarID::car_001) << "no bound record yet";
    run.Start();
    // car_007 is inactive in this garage, so a plain read of the record would give car_007 while
    // the profile's getter gives car_003.
    run.record().SetSelectedCar(CarID::car_007);
    EXPECT_EQ(ManagerPlayerData::PlayerSelectedCar(), CarID::car_003) << "the profile's selection, repaired";
}

TEST(PlayerInfo, ASessionIsCountedAfterMoreThanFiveMinutesInTheBackground)
{
    TempFolder data;
    ProfileRun run(data.path(), kGarage);
    run.Start();
    EXPECT_EQ(run.profile().amplitudeSessions(), 0);
    EXPECT_EQ(run.prefs.GetInt("amplitudeSessions", -1), 0) << "a missing counter is created with 0";
    // sessions is the running total after each step. Exactly 300 seconds does not count, 300.5
    // does, and 10 leaves the total at 1; absences are not added up, and 301 brings it to 2.
    struct Step { double away; int sessions; };
    for (const Step step : {Step{300.0, 0}, Step{300.5, 1}, Step{10.0, 1}, Step{301.0, 2}}) {
        SCOPED_TRACE(step.away);
        run.playerData->ApplicationPause();
        run.save.harness.realTime(step.away);
        run.playerData->ApplicationResume();
        EXPECT_EQ(run.profile().amplitudeSessions(), step.sessions);
    }
    // A second Prefs opened on the same file reads what reached the disk, which the run's own
    // store in memory could not prove. The default of -1 would show a missing key.
    EXPECT_EQ(Prefs(data.path() + "/prefs.json", run.save.harness->log()).GetInt("amplitudeSessions", -1), 2)
        << "the counter is saved at once";
}

TEST(PlayerInfo, TheDistanceIsShownInTheUnitsThePlayerChose)
{
    TempFolder data;
    ProfileRun run(data.path(), kGarage);
    run.Start();
    run.record().SetTotalMetersDriven(12000.0f);
    EXPECT_FLOAT_EQ(run.profile().GetPlayerDistanceDrivenFormatted(), 12.0f);
    EXPECT_EQ(run.playerData->GetPlayerDistanceFormat(), "KM");
    // The record keeps metres whatever the units; the setting changes just what is shown. 12000
    // metres are 12 kilometres, and 12 times 0.621371 gives about 7.4565 miles.
    run.record().SetUnits(UnitSystem::Imperial);
    EXPECT_NEAR(run.profile().GetPlayerDistanceDrivenFormatted(), 7.456452f, 1e-4f);
    EXPECT_EQ(run.playerData->GetPlayerDistanceFormat(), "MI");
}

TEST(PlayerInfo, ACarsDistanceToUnlockIsShownInThePlayersUnitsTruncated)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow(), {.car_id = "car_005", .is_active = true, .garage_order = 2,
                                                 .meters = 2500, .unlock_1 = "meters"}});
    run.Start();
    // 2500 metres are 2.5 kilometres, cut to 2. For a car without a distance -1 metre is -0.001
    // kilometres, which truncation turns into 0 where rounding down would give -1.
    EXPECT_EQ(run.car(CarID::car_005).carPrice->GetDistanceToUnlock(), 2);
    EXPECT_EQ(run.car(CarID::car_001).carPrice->GetDistanceToUnlock(), 0) << "-1 metres without a distance";
    run.record().SetUnits(UnitSystem::Imperial);
    EXPECT_EQ(run.car(CarID::car_005).carPrice->GetDistanceToUnlock(), 1) << "1.55 miles";
}

// The old-version store mirrors the profile at every save, so it is the fallback copy of a torn profile file.
TEST(PlayerInfo, AnUnreadableProfileTakesOverTheOldVersionValuesAndIsSavedWithTheFirstSave)
{
    TempFolder data;
    {
        ProfileRun run(data.path(), kGarage);
        run.StartAndConsent();
        run.record().SetTotalCurrency(1500);
        run.record().SetTotalHardCurrency(30);
        run.record().SetTotalMetersDriven(4200.0f);
        // car_002 is not in this garage. It survives because the test reads the record directly,
        // without the getter that would replace it with the first car.
        run.record().SetSelectedCar(CarID::car_002);
        run.record().SetProgressRecovered(true);
        run.save.SaveNow();
    }
    // Only the profile file is overwritten, so the next run cannot parse it and has to turn to the
    // old-version store written by the same save.
    std::ofstream(data / "files/PlayerInfo_DAO_.txt", std::ios::binary | std::ios::trunc) << "torn";
    ProfileRun run(data.path(), kGarage);
    run.Start();
    EXPECT_EQ(run.record().totalSoftCurrency(), 1500);
    EXPECT_EQ(run.record().totalHardCurrency(), 30);
    EXPECT_FLOAT_EQ(run.record().totalMetersDriven(), 4200.0f);
    EXPECT_EQ(run.record().selectedCar(), CarID::car_002) << "stored as the old car number 7";
    EXPECT_TRUE(run.record().progressRecovered());
    EXPECT_EQ(run.record().playerSessions(), 0) << "a fresh profile under the old values";
    // Cleared after the load, so the flag seen after the consent must have been set by that step
    // and not left over from taking over the values.
    run.record().SetDirty(false);
    run.save.Consent();
    EXPECT_TRUE(run.record().dirty()) << "marked for the first save once the save system is ready";
    run.save.SaveNow();
    // Read back from the file itself, which shows that the recovered balance replaced the torn
    // contents and not just that the run holds it in memory.
    const RecordRead<PlayerInfo_DAO> saved = ReadRecordFile<PlayerInfo_DAO>(run.ProfileFile());
    ASSERT_TRUE(saved.value) << saved.error;
    EXPECT_EQ(saved.value->_totalSoftCurrency, 1500);
}
