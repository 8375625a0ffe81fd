// The records' setter rules, their helpers, and the date texts they keep.
#include <gtest/gtest.h>

#include "RecordOwner.h"
#include "SaveGameRun.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "platform/support/temp_folder.h"
#include "playerdata/ApplicationData_Persistent.h"
#include "playerdata/CarInfo_Persistent.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/DAO_FTUE.h"
#include "playerdata/DailyRewardInfo_DAO.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/TimeReward_DAO.h"

namespace {
// Counts how often one event is raised while the probe lives. The constructor adds a handler keyed
// by the probe's own address and the destructor removes it by the same key, so several probes can
// watch at once. The handler captures `this`, so a probe must not be copied or moved, and it has
// to be destroyed before the event it watches. The tests get that order by declaring the probe
// after the record.
template <class... Args>
struct Probe {
    int raised = 0;
    explicit Probe(Event<Args...>& event) : target(event)
    {
        target.Add(EventKey::Explicit(this), [this](Args...) { ++raised; });
    }
    // Some watched events, such as `CarInfo_DAO::CarClaimed`, belong to the type and outlive the
    // test. Without this removal they would keep a handler that points into a finished stack
    // frame.
    ~Probe() { target.Remove(EventKey::Explicit(this)); }
    Event<Args...>& target;
};

// A running game in which saving is allowed, so that setters that ask for a save can be seen doing so.
struct SavingGame {
    // The folder is declared before the run because the run is built from its path. Members are
    // destroyed in reverse order, so the run ends while the folder still exists.
    TempFolder data;
    SaveGameRun run{data.path()};
    SavingGame()
    {
        run.Start();
        run.Consent();
    }
    // Reads the manager's pending flag instead of looking for a file, so a test can see the
    // request without waiting for the save itself.
    bool saveRequested() const { return run.manager->waitingToSave; }
};
}  // namespace

TEST(PlayerInfo_DAO, ChangesMarkTheRecordAndEventsFollowTheirRules)
{
    PlayerInfo_DAO profile;
    Probe soft(profile.TotalSoftCurrencyChanged);
    Probe music(profile.MusicVolumeChange);
    Probe distance(profile.TotalDistanceChanged);

    // These three values equal what a new record holds, so the calls separate the two event rules:
    // the currency setter compares first, while the volume and metre setters raise their events
    // even when nothing changed.
    profile.SetTotalSoftCurrency(0);
    profile.SetMusicVolume(1);
    profile.SetTotalMetersDriven(0);
    EXPECT_FALSE(profile.dirty()) << "equal values change nothing";
    EXPECT_EQ(soft.raised, 0) << "nor raise the currency event";
    EXPECT_EQ(music.raised, 1) << "a volume raises its event anyway";
    EXPECT_EQ(distance.raised, 1) << "and so do the metres";

    profile.SetTotalMetersDriven(100);
    EXPECT_TRUE(profile.dirty());
    // The total is not stored as one plain number: for 100 metres the low part holds 50, and the
    // getter has to give 100 again. Code that touches the field directly must respect this form.
    EXPECT_EQ(profile._totalMetersDriven_low, 50);
    EXPECT_EQ(profile.totalMetersDriven(), 100);

    PlayerInfo_DAO always;
    always.SetRateUsclicked(false);
    EXPECT_TRUE(always.dirty()) << "an 'always' setter marks even an equal value";
}

TEST(PlayerInfo_DAO, AnOldFormatBalanceIsFoldedOnceAndSaved)
{
    SavingGame game;
    PlayerInfo_DAO profile;
    // The old parts are written directly, as a loaded record would bring them. Their sum is 35 and
    // the balance read from them is 350, ten times that sum.
    profile._totalCurrency_low = 20;
    profile._totalCurrency_high = 15;
    EXPECT_EQ(profile.totalSoftCurrency(), 350);
    // The getter has a side effect: it empties the old parts while it folds them into the present
    // balance. If they stayed filled, the next read would count them again.
    EXPECT_EQ(profile._totalCurrency_low + profile._totalCurrency_high, 0);
    EXPECT_TRUE(profile.dirty());
    EXPECT_TRUE(game.saveRequested());
    // The second read finds the old parts at zero and returns the same 350, which shows that
    // folding happens once.
    EXPECT_EQ(profile.totalSoftCurrency(), 350);
}

TEST(CarInfo_DAO, OwnershipClaimsAndCustomisationAnnounceAndSaveAsTheirRulesSay)
{
    SavingGame game;
    CarInfo_DAO car(CarID::car_003);
    Probe claimed(CarInfo_DAO::CarClaimed);
    Probe ready(CarInfo_DAO::CarReadyToUnlockChanged);
    Probe customized(CarInfo_DAO::CarCustomized);

    // The record is still clean here. The same call with the same value is repeated after the
    // claim setters have marked the record, and there it does ask for a save, so the order of
    // these steps carries the test.
    car.SetOwned(false);
    EXPECT_FALSE(game.saveRequested()) << "an equal value on a clean record asks for no save";
    car.SetReadyToClaim(false);
    EXPECT_EQ(claimed.raised, 1) << "claimed is announced also when it was false already";
    // Both calls pass true and differ in the reason alone. The first changes the flag from false
    // and is announced; the second is silent but still overwrites the stored reason.
    car.SetReadyToClaim(true, CarInfo_DAO::UnlockReason::bundle);
    car.SetReadyToClaim(true, CarInfo_DAO::UnlockReason::mission);
    EXPECT_EQ(ready.raised, 1) << "only the change is announced";
    EXPECT_EQ(car.unlockReason, CarInfo_DAO::UnlockReason::mission) << "but the newest reason is kept";
    car.SetOwned(false);
    EXPECT_TRUE(game.saveRequested()) << "an equal value on a dirty record asks for a save";

    // A second car gives a clean record. `CarCustomized` is shared by all cars, so the probe made
    // earlier hears this car too.
    CarInfo_DAO clean(CarID::car_004);
    clean.SetFullBodyPaintID("paint_red");
    EXPECT_EQ(customized.raised, 1);
    clean.SetSkinID("skin_x");
    EXPECT_EQ(customized.raised, 1) << "skins only mark the record";
}

TEST(SavedRecords, RewardAndChallengeSettersFollowTheirRules)
{
    DailyRewardInfo_DAO daily;
    // A negative day is clamped to 0 rather than stored. The first-time flag survives it and falls
    // once a claim date is set.
    daily.SetDay(-3);
    EXPECT_EQ(daily.day(), 0);
    EXPECT_TRUE(daily.startDaily()) << "the day setter keeps the first-time flag";
    daily.SetLastClaimed(DateTime(2024, 1, 1));
    EXPECT_FALSE(daily.startDaily());

    Probe readyToClaim(RewardsInfo_DAO::RewardReadyToClaim);
    DistanceRewardInfo_DAO distance;
    // The distance is clamped from -12 to 0, and having nothing left is what makes the reward
    // ready and raises the shared event.
    distance.SetDistanceLeft(-12);
    EXPECT_EQ(distance.distanceLeft(), 0);
    EXPECT_TRUE(distance.readyToClaim());
    EXPECT_EQ(readyToClaim.raised, 1);

    TimeReward_DAO time;
    // The flag is set directly, past any setter, so that the time reward is ready before its time
    // runs out. The probe watches the event of both reward kinds, so the count of 1 checked below
    // still comes from the distance reward.
    time._readyToClaim = true;
    time.SetTimeLeft(0);
    EXPECT_TRUE(time.dirty());
    EXPECT_EQ(readyToClaim.raised, 1) << "a reward ready already is not announced again";

    ChallengeInfo_DAO challenge(ChallengeID::trial_2);
    // A new challenge already has the score -1 and is not completed, so these two setters receive
    // equal values and leave the record clean.
    challenge.SetScore(-1);
    EXPECT_FALSE(challenge.dirty());
    EXPECT_EQ(challenge.score(), -1);
    challenge.SetCompleted(false);
    EXPECT_FALSE(challenge.dirty());
}

TEST(ChallengeInfo_DAO, CompletingTellsTheChallengeManagerEveryTime)
{
    EngineHarness engine;
    GameHostScope host(GameHostParts{.engine = &engine.engine()});
    ManagerChallengeData& challenges = engine.Spawn<ManagerChallengeData>();
    std::vector<ChallengeID> completed;
    // The test never connects the record to the manager, so the ids collected here show that the
    // record's setter reaches the running manager by itself.
    challenges.ChallengeCompleted.Add(EventKey::Explicit(&completed), [&](ChallengeID id) { completed.push_back(id); });
    ChallengeInfo_DAO challenge(ChallengeID::destruction_3);
    challenge.SetCompleted(true);
    // The second call changes nothing in the record and is still announced. Listeners of
    // `ChallengeCompleted` must therefore cope with the same id arriving again.
    challenge.SetCompleted(true);
    EXPECT_TRUE(challenge.dirty());
    EXPECT_EQ(completed, (std::vector<ChallengeID>{ChallengeID::destruction_3, ChallengeID::destruction_3}));
}

TEST(PersonalizationInventory, KeepsOneEntryPerIdAndWritesCompactJson)
{
    PersonalizationInventory inventory = PersonalizationInventory::FromJson("");
    std::vector<std::string> texts;
    // Each announcement carries the whole inventory as text, not the difference, so the last
    // element of `texts` is the current state.
    inventory.jsonUpdated.Add(EventKey::Explicit(&texts), [&](std::string text) { texts.push_back(text); });
    inventory.AddItem("", "owned");
    EXPECT_TRUE(texts.empty()) << "an empty id changes nothing and announces nothing";
    inventory.AddItem("paint_a", "seen");
    inventory.AddItem("paint_b", "owned");
    // Adding an id that is present replaces its state in place. `paint_a` goes from seen to owned
    // and stays ahead of `paint_b`, which the expected text depends on.
    inventory.AddItem("paint_a", "owned");
    EXPECT_EQ(inventory.Count(), 2);
    EXPECT_EQ(inventory.GetItemState("paint_a"), "owned");
    EXPECT_EQ(texts.back(), R"({"onlyserializable_items":[{"id":"paint_a","state":"owned"},)"
                            R"({"id":"paint_b","state":"owned"}]})");
    EXPECT_EQ(PersonalizationInventory::FromJson(texts.back()).Count(), 2);
    // Text that cannot be parsed gives an empty inventory instead of a failure, just as empty text
    // does at the start of the test.
    EXPECT_EQ(PersonalizationInventory::FromJson("not json").Count(), 0);
    inventory.RemoveItem("paint_a");
    EXPECT_EQ(texts.back(), R"({"onlyserializable_items":[{"id":"paint_b","state":"owned"}]})");
    EXPECT_EQ(SerializableColor().GetColor(), SerializableColor::DefaultValue().GetColor());
    EXPECT_EQ(SerializableColor().R, -1);
}

TEST(DAO_FTUE, MissionStatesRoundTripThroughTheirText)
{
    DAO_FTUE tutorial;
    EXPECT_EQ(tutorial.GetMissionState("rocks"), MissionState::State::ToDo);
    EXPECT_TRUE(tutorial.dirty()) << "reading an unknown mission adds it";
    tutorial.SetMissionState("glass", MissionState::State::Complete);
    // Each entry is a name, a comma, a state and a closing '.', in the order in which the missions
    // were added.
    EXPECT_EQ(tutorial.GetMissionStatesString(), "rocks,ToDo.glass,Complete.");

    DAO_FTUE copy;
    copy.SetMissionStatesFromString("rocks,InStandby.glass,Complete.");
    EXPECT_EQ(copy.GetMissionStatesString(), "rocks,InStandby.glass,Complete.");
    DAO_FTUE cut;
    // The '.' ends an entry rather than separating two. `glass,Complete` has no closing mark here,
    // so `rocks` alone is kept.
    cut.SetMissionStatesFromString("rocks,InStandby.glass,Complete");
    EXPECT_EQ(cut.GetMissionStatesString(), "rocks,InStandby.") << "the text after the last '.' is lost";
    DAO_FTUE unknown;
    unknown.SetMissionStatesFromString("rocks,Flying.");
    EXPECT_EQ(unknown.GetMissionStatesString(), "") << "an unknown state name is skipped";
}

TEST(CarInfo_DAO, TheInventoryRebuildOwnsTheChosenItemsAndConvertsRetiredPaints)
{
    // The factory supplies the inventory that the rebuild consults. It is registered for the whole
    // process, so the last line of the test takes it away again for the tests that follow.
    Customization::CarInventory::RegisterResource([] {
        Customization::CarInventory inventory;
        Customization::CarInventoryItem car(CarID::car_007);
        car.bodyModule.savedItems = {{"paint_blue", 0}, {"paint_red_v2", 1}};
        inventory.carCustomizationItems.push_back(car);
        Customization::CarMaterialPresetConversionMap map;
        // `paint_red` has two possible successors, `paint_red_v3` first and `paint_red_v2` second.
        // This car's saved items contain just the second, so the conversion has to choose by what
        // the car has and not by list order.
        map.carMaterialPresetMapList.push_back({"paint_red", {{{"paint_red_v3", ""}}, {{"paint_red_v2", ""}}}});
        inventory.carMaterialPresetConversionMap = map;
        return inventory;
    });
    SavingGame game;
    RecordOwner<CarInfo_Persistent> owner({}, 7);
    CarInfo_DAO& car = owner.record();
    // The fields are filled directly, as if loaded, so no event or save request precedes the
    // rebuild. The wheel is chosen but missing from any owned list, while the paint is both chosen
    // and owned under its retired id.
    car._fullBodyPaintID = "paint_red";
    car._wheelID = "WHEEL_002";
    car._purchasedFullBodyPaints_json = R"({"onlyserializable_items":[{"id":"paint_red","state":"owned"}]})";
    Probe customized(CarInfo_DAO::CarCustomized);
    // One call does both jobs: it adds the chosen wheel as owned, and it replaces `paint_red` by
    // `paint_red_v2` in the owned paints and as the chosen paint, carrying the state "owned" over.
    car.UpdatePersonalizationInventory();

    EXPECT_TRUE(car.dirty()) << "a car with a chosen item is written at the first save";
    EXPECT_TRUE(car.purchasedWheels->HasItem("WHEEL_002"));
    EXPECT_EQ(car.purchasedWheels_JSON(), R"({"onlyserializable_items":[{"id":"WHEEL_002","state":"owned"}]})");
    EXPECT_FALSE(car.purchasedFullBodyPaints->HasItem("paint_red"));
    EXPECT_EQ(car.purchasedFullBodyPaints->GetItemState("paint_red_v2"), "owned") << "the car's own successor";
    EXPECT_EQ(car.fullBodyPaintID(), "paint_red_v2");
    EXPECT_EQ(customized.raised, 1);
    EXPECT_TRUE(game.saveRequested());
    EXPECT_TRUE(game.run.harness->log().Contains("[CONV] Conversion for Car car_007"));
    EXPECT_TRUE(game.run.harness->log().Contains("Conv: 0 => OLD: paint_red - NEW: paint_red_v2"));
    Customization::CarInventory::RegisterResource(nullptr);
}

// Dates are kept as invariant text: a record written while the device ran one culture reads the same dates
// under another, and text in an older version's culture form still reads.
TEST(SavedRecords, DatesReadTheSameUnderAnotherCulture)
{
    // The host is given a pointer to these settings, so they are declared first and outlive it.
    CultureSettings culture(Culture("en-US"));
    GameHostScope host(GameHostParts{.culture = &culture});
    const DateTime lastTime(2024, 3, 9, 18, 30, 0);
    const DateTime firstOpened(2023, 12, 1, 7, 0, 0);
    DAO_ApplicationData written;
    written.SetLastTime(lastTime);
    written.SetFirstOpenedDate(firstOpened);
    const Bytes bytes = WriteRecord(written);

    // The culture changes between writing and reading. Text in the en-US form would put the month
    // first and fail or give another day under de-DE.
    culture.SetCurrent(Culture("de-DE"));
    DAO_ApplicationData read = *ReadRecord<DAO_ApplicationData>(bytes).value;
    EXPECT_EQ(read.lastDateTime.GetDateTime(), lastTime);
    EXPECT_EQ(read.firstOpenedDate(), firstOpened);
    EXPECT_FALSE(read.dirty());

    ZAVDateTime old;
    // The text is set directly to bypass the present writer. Under the current de-DE culture it
    // means 9 March; read month first it would be 3 September.
    old.dateTimeString = "09.03.2024 18:30:00";
    EXPECT_EQ(old.GetDateTime(), lastTime) << "the older culture form";
}
