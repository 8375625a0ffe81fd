// The collectible coins: the record's old-version form, the remote values the manager will use, the placement
// draw, the respawn period, the bonus multiplier and the pickup of a coin and of a ghost.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DriveRun.h"
#include "GameHarness.h"
#include "actionphase/collectibles/CIG_Persistent.h"
#include "actionphase/collectibles/DeactivateWhenCIG.h"
#include "actionphase/collectibles/ItemCIG.h"
#include "actionphase/collectibles/ItemPlacement.h"
#include "actionphase/collectibles/ManagerCIG.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeDataInfo.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/engine.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/toasts/CIGVRToast.h"

namespace {

// Returns the ids in the iteration order of `owned`. The tests compare against ascending lists, so
// they depend on that order.
std::vector<int> Keys(const CIG_DAO& dao)
{
    std::vector<int> keys;
    for (const auto& [id, entry] : dao.owned) keys.push_back(id);
    return keys;
}

PlacementInfo Info(std::vector<PlacementInfo::Data> easy, std::vector<PlacementInfo::Data> hard)
{
    PlacementInfo info;
    info.easyPlacement = std::move(easy);
    info.hardPlacement = std::move(hard);
    return info;
}

// A small catalogue: the city has the forced placement 1, easy 2..5 (3 a default one) and hard 10, 11 (11 a
// default one); the airport easy 20, 21, nothing else anywhere.
struct Coins : ::testing::Test {
    GameHarness harness;
    RemoteConfig* config = nullptr;
    ManagerCIG* coins = nullptr;

    // Sets up the configuration and catalogue but does not initialise the manager, so a test can
    // still change remote values or plant a saved record before calling Start.
    void SetUp() override
    {
        config = &harness.Spawn<RemoteConfig>();
        config->inGameData = std::make_shared<RemoteData>();
        config->isRemoteConfigReaded = true;
        // The leading 3 is the placement version, which later tests expect to find in the record's
        // `lastID`.
        Remote().abtest_cig_placements.cig_placements = {3, false, 2, 1, 0, 0, 5, 5, 0, 0};
        Remote().abtest_cig_respawn.cig_respawner = {true, 24.0f};
        Remote().abtest_cig_multiplier.cig_multiplier = {true, 10, 2, 3, 5, 10, 0.5f, 0.3f, 0.15f, 0.05f};
        coins = &harness.Spawn<ManagerCIG>();
        coins->persistentInspectorPlacementData.site = {PlacementSite::City, PlacementSite::Airpoty,
                                                        PlacementSite::TransitionZone, PlacementSite::OffRoad};
        coins->persistentInspectorPlacementData.info = {
            Info({{1, false}, {2, false}, {3, true}, {4, false}, {5, false}}, {{10, false}, {11, true}}),
            Info({{20, false}, {21, false}}, {}), Info({}, {}), Info({}, {})};
        coins->forcedPlacementID = 1;
        coins->forcedPlacementSite = PlacementSite::City;
    }
    // Gives the very object the configuration holds, so an edit shows the next time the manager
    // reads it.
    RemoteData& Remote() { return *config->inGameData; }
    CIG_DAO& Record() { return *coins->record(); }
    void Start() { coins->Initialize(nullptr); }
};

}  // namespace

// Rows are id.flag pairs joined by underscores, with the last id after a dash:
// "12.True_40.False_-3" gives ids 12 and 40 and `lastID` 3. A row whose flag or id cannot be read
// is dropped, and an unreadable last id stays 0. Only the well-formed texts are expected to
// survive a round trip.
TEST(CIG_Persistent, TheOldFormReadsWithoutFailingAndWritesBackAsItWas)
{
    const struct {
        const char* text;
        std::vector<int> ids;
        int lastID;
        bool sameWhenWritten;
    } cases[] = {
        {"12.True_40.False_-3", {12, 40}, 3, true},
        {"-7", {}, 7, true},
        {"12.Maybe_x.True_-q", {}, 0, false},
        {"5.True_5.False_-2", {5}, 2, false},   // a repeated row keeps the first
        {"", {}, 0, false},
    };
    for (const auto& c : cases) {
        CIG_DAO dao;
        CIG_Persistent::ReadOldForm(c.text, dao);
        EXPECT_EQ(Keys(dao), c.ids) << c.text;
        EXPECT_EQ(dao.lastID, c.lastID) << c.text;
        if (c.sameWhenWritten) {
            EXPECT_EQ(CIG_Persistent::OldForm(dao), c.text);
        }
    }
    // The key lists above do not show the flags, so they are checked separately: 40 is present in
    // the record but not owned.
    CIG_DAO twelve;
    CIG_Persistent::ReadOldForm("12.True_40.False_-3", twelve);
    EXPECT_TRUE(twelve.owned.at(12).isOwned);
    EXPECT_FALSE(twelve.owned.at(40).isOwned);
}

// Writes one owned coin in the old form, checks the stored text, and then lets the manager build a
// record from it. The pointer starts null, so the assertion proves that the migration created the
// record.
TEST_F(Coins, TheOldFormIsKeptEncipheredBeforeASaveAndMigratedIntoAFreshRecord)
{
    CIG_Persistent written;
    written.DAO.owned[12].isOwned = true;
    written.DAO.lastID = 3;
    written.SetPlayerPref();
    EXPECT_EQ(ZAV_ObscuredPrefs::GetString(CIG_Persistent::keyPref, true), "12.True_-3");
    std::shared_ptr<CIG_Persistent> migrated;
    coins->LoadLegacy4SavedData(migrated);
    ASSERT_TRUE(migrated);
    EXPECT_EQ(Keys(migrated->DAO), std::vector<int>{12});
    EXPECT_EQ(migrated->DAO.lastID, 3);
}

// 24 hours is 86,400 seconds, and 8,760 hours, which is 365 days, is still accepted. Half an hour
// more gives no period at all rather than a capped one. 0.0004 hours is 1.44 seconds and comes out
// as 1 whole second. Zero, negative, infinite and not-a-number values also give none.
TEST(ManagerCIG_Remote, ARespawnPeriodThatIsNotUsableReadsAsNone)
{
    const struct {
        double hours;
        std::int64_t seconds;
    } cases[] = {{24.0, 86'400},  {8760.0, 31'536'000}, {0.0004, 1},          {std::nan(""), 0},
                 {1e30, 0},       {0.0, 0},             {-3.0, 0},            {8760.5, 0},
                 {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ManagerCIG::RespawnPeriod(c.hours).Ticks(), c.seconds * kTicksPerSecond) << c.hours;
    }
}

TEST_F(Coins, RemoteValuesOutOfRangeGiveWayToTheLocalDefaults)
{
    // The 24 from SetUp is overwritten on each pass, so the expected 24 can only come from the
    // manager's own default.
    for (float hours : {std::nanf(""), 1e30f, -1.0f}) {
        Remote().abtest_cig_respawn.cig_respawner.cig_respawn_timer = hours;
        EXPECT_FLOAT_EQ(coins->Respawner().cig_respawn_timer, 24.0f) << hours;
    }
    // The amount times the largest value has to fit an int: 999,999 x 2,000 is 1,999,998,000 and
    // fits, while 999,999 x 999,999 does not. 1,000,000 x 10 would fit, yet it is refused because
    // the amount has a limit of its own. In the last case both fields return to 10, not just the
    // one that is too large.
    const struct {
        int input;
        int value4;
        bool kept;
    } cases[] = {{10, 10, true}, {999'999, 2'000, true}, {1'000'000, 10, false}, {-1, 10, false},
                 {999'999, 999'999, false}};   // the last one's bonus would overflow
    for (const auto& c : cases) {
        Remote().abtest_cig_multiplier.cig_multiplier.input_cig = c.input;
        Remote().abtest_cig_multiplier.cig_multiplier.value_4 = c.value4;
        const CIG_multiplier used = coins->Multiplier();
        EXPECT_EQ(used.input_cig, c.kept ? c.input : 10) << c.input << " x " << c.value4;
        EXPECT_EQ(used.value_4, c.kept ? c.value4 : 10) << c.input << " x " << c.value4;
    }
}

// The city counts either cover a whole list or leave nothing to chance, so the drawn ids can be
// written out exactly despite the random draw. With defaults only, the city gives 3 and 11 plus
// the forced 1, and the airport, which has no default placement, gives nothing.
TEST_F(Coins, TheDrawTakesTheForcedPlacementAndUpToTheCountsOfEachSite)
{
    const struct {
        int cityEasy;
        int cityHard;
        bool defaults;
        std::vector<int> live;
    } cases[] = {
        {100, 100, false, {1, 2, 3, 4, 5, 10, 11, 20, 21}},   // counts above the lists take them whole
        {-1, 0, false, {1, 20, 21}},                           // -1 and 0 add nothing
        {1, 0, false, {1, 20, 21}},                            // the forced one counts as one of the easy ones
        {0, 0, true, {1, 3, 11}},                              // defaults only, whatever the counts
    };
    for (const auto& c : cases) {
        CigPlacements& p = Remote().abtest_cig_placements.cig_placements;
        p.cityEasy = c.cityEasy;
        p.cityHard = c.cityHard;
        p.default_blueprint_pos = c.defaults;
        // Drops the record so that each case draws afresh; the version stays 3 throughout and
        // would not by itself call for a new draw.
        coins->persistent.reset();
        coins->OnRemoteConfigReaded();
        EXPECT_EQ(Keys(Record()), c.live) << c.cityEasy << " " << c.cityHard << " " << c.defaults;
        EXPECT_EQ(Record().lastID, 3);
    }
}

// One coin is picked under version 3, then the remote version becomes 4. The new draw clears
// ownership and the start of the period, while the lifetime total stays at 1.
TEST_F(Coins, ANewPlacementVersionDrawsAgainAndForgetsThePeriodButNotTheTotal)
{
    Start();
    coins->OnCIGPicked(1);
    ASSERT_TRUE(Record().HasPeriod());
    Remote().abtest_cig_placements.cig_placements.version_id = 4;
    coins->OnRemoteConfigReaded();
    EXPECT_EQ(Record().lastID, 4);
    EXPECT_FALSE(Record().HasPeriod());
    EXPECT_EQ(coins->GetCIGsCollected(), 0);
    EXPECT_EQ(Record().totalCigPicked(), 1);
}

// The loaded record already has version 3, the same as the remote one, so the reset comes from the
// upgrade and not from a new placement version. The manager must adopt that very object, clear its
// ownership and period, delete the old-form text and keep the total of 2.
TEST_F(Coins, AfterAnAppUpdateEveryCoinIsCollectibleAgain)
{
    ManagerSaveGame& saves = harness.Spawn<ManagerSaveGame>();
    auto loaded = std::make_shared<CIG_Persistent>();
    loaded->DAO.owned[1].isOwned = true;
    loaded->DAO.owned[20].isOwned = true;
    loaded->DAO.lastID = 3;
    loaded->DAO.firstTime = DateTime::Now();
    loaded->DAO._totalCigPicked = 2;
    saves.Add_PersistentData(loaded);
    ZAV_ObscuredPrefs::SetString(CIG_Persistent::keyPref, "1.True_20.True_-3", true);
    // Has to be set before Start, where the manager acts on it.
    TimeDataInfo::SetUpgradingSession(true, "1.0");
    Start();
    EXPECT_EQ(coins->persistent, loaded);
    EXPECT_EQ(coins->GetCIGsCollected(), 0);
    EXPECT_FALSE(Record().HasPeriod());
    EXPECT_FALSE(ZAV_ObscuredPrefs::HasKey(CIG_Persistent::keyPref));
    EXPECT_EQ(Record().totalCigPicked(), 2);
}

// The period is measured from the first pickup. A second coin half a second later raises both
// counts but must not move the start, or each pickup would postpone the respawn.
TEST_F(Coins, TheFirstPickupStartsThePeriodAndLaterOnesKeepIt)
{
    Start();
    coins->OnCIGPicked(1);
    const DateTime first = Record().firstTime;
    EXPECT_TRUE(Record().HasPeriod());
    EXPECT_TRUE(coins->isRunningChrono());
    harness.seconds(0.5);
    coins->OnCIGPicked(20);
    EXPECT_EQ(Record().firstTime, first);
    EXPECT_EQ(Record().totalCigPicked(), 2);
    EXPECT_EQ(coins->GetCIGsCollected(), 2);
}

// The switch governs the timer only: the pickup still records the start of a period, but no
// countdown runs and the coin stays owned.
TEST_F(Coins, WithTheRespawnerOffAPickupStartsNoTimer)
{
    Remote().abtest_cig_respawn.cig_respawner.cig_respawner_activated = false;
    Start();
    coins->OnCIGPicked(1);
    EXPECT_TRUE(Record().HasPeriod());
    EXPECT_FALSE(coins->isRunningChrono());
    harness.seconds(2.0);
    EXPECT_TRUE(coins->IsOwned(1));
}

TEST_F(Coins, APeriodThatEndedWhileTheAppWasClosedEndsAtTheFirstTick)
{
    Start();
    coins->OnCIGPicked(1);
    coins->OnCIGPicked(20);
    // 25 hours back is past the 24-hour period. Reading the configuration again below then stands
    // for a new start of the app; the version is unchanged, so the two owned coins are kept.
    Record().firstTime = DateTime::Now().AddHours(-25.0);
    // Starts at -1 so that an event never raised differs from one that reports 0 coins.
    int respawned = -1;
    ManagerCIG::CigsRespawned.Add(EventKey::Explicit(this), [&](int collected) { respawned = collected; });
    coins->OnRemoteConfigReaded();
    // The two waits bracket the first tick: nothing has happened at 0.9 s, and by 1.2 s the period
    // has ended. The event carries 2, the number collected before the record was cleared.
    harness.seconds(0.9);
    EXPECT_EQ(coins->GetCIGsCollected(), 2) << "nothing before the first tick";
    harness.seconds(0.3);
    EXPECT_EQ(respawned, 2);
    EXPECT_EQ(coins->GetCIGsCollected(), 0);
    EXPECT_FALSE(Record().HasPeriod());
    EXPECT_FALSE(coins->isRunningChrono());
}

TEST_F(Coins, TheMultiplierFollowsTheWeights)
{
    CIG_multiplier& m = Remote().abtest_cig_multiplier.cig_multiplier;
    // With no weight at all the multiplier falls back to the first value. An empty list gives
    // index -1, and an infinite weight wins outright.
    m.probability_1 = m.probability_2 = m.probability_3 = m.probability_4 = 0.0f;
    EXPECT_EQ(coins->GetRandomMultiplier(), m.value_1);
    EXPECT_EQ(coins->GetRandomWeightedIndex({}), -1);
    EXPECT_EQ(coins->GetRandomWeightedIndex({1.0f, std::numeric_limits<float>::infinity()}), 1);
    // Weights 1, 1, 2, 0: index 2 for every draw above one half, index 1 above one quarter.
    RandomGenerator& random = harness.engine().random();
    int checked = 0;
    // The weights add up to 4 with running sums 1, 2, 4 and 4, so a draw of 0.4 stands for 1.6 and
    // picks index 1, while 0.6 stands for 2.4 and picks index 2. The last weight is 0 and is never
    // expected.
    for (int seed = 1; seed < 200 && checked < 20; ++seed) {
        random.InitState(seed);
        const float r = random.value();
        if (r <= 0.25f) continue;
        // Seeding again replays the number just read, so the test knows in advance which draw the
        // manager will get.
        random.InitState(seed);
        EXPECT_EQ(coins->GetRandomWeightedIndex({1.0f, 1.0f, 2.0f, 0.0f}), r > 0.5f ? 2 : 1) << r;
        ++checked;
    }
    // Guards against a loop that skipped its way to the end and checked too little.
    EXPECT_EQ(checked, 20);
}

// The time is 28 divided by the speed, with the speed held between 100 and 300: 250 gives 0.112 s,
// anything up to 100 gives 0.28 s, and 500 is treated as 300. A speed that is not a number counts
// as slow.
TEST(ItemCIG, TheSuctionIsQuickerAtSpeed)
{
    const struct {
        float speed;
        float seconds;
    } cases[] = {{0.0f, 0.28f}, {99.0f, 0.28f}, {100.0f, 0.28f}, {250.0f, 0.112f}, {300.0f, 28.0f / 300.0f},
                 {500.0f, 28.0f / 300.0f}, {std::nanf(""), 0.28f}};
    for (const auto& c : cases) EXPECT_NEAR(ItemCIG::SuctionSeconds(c.speed), c.seconds, 1e-6f) << c.speed;
}

TEST_F(Coins, AGhostTouchedTwiceWithinASecondReactsOnceAndItsTipShowsOncePerPickup)
{
    Start();
    // Placement 21 is owned before the coin is set up, which is what makes Setup choose the ghost
    // state.
    coins->OnCIGPicked(21);
    GameObject& at = harness.engine().CreateGameObject("Placement");
    ItemPlacement& placement = at.AddComponent<ItemPlacement>();
    placement.ID = 21;
    ItemCIG& coin = harness.engine().CreateGameObject("Coin", at.transform()).AddComponent<ItemCIG>();
    coin.Setup(placement);
    ASSERT_EQ(coin.state(), CIGState::Ghost);
    harness.seconds(1.5);
    coin.Suction();
    EXPECT_TRUE(coins->ghostMiniTipboxShown);
    // Cleared by hand so that a second reaction would be visible. The next touch comes 0.5 s after
    // the first and must leave it false.
    coins->ghostMiniTipboxShown = false;
    harness.seconds(0.5);
    coin.Suction();
    EXPECT_FALSE(coins->ghostMiniTipboxShown) << "a second touch within 1 s";
    coins->ghostMiniTipboxShown = true;
    // Brings the time since the first touch to 1.5 s, so this touch is no longer held back; the
    // flag stays set until a real pickup clears it.
    harness.seconds(1.0);
    coin.Suction();
    coins->OnGhostPicked();
    EXPECT_TRUE(coins->ghostMiniTipboxShown);
    coins->OnCIGPicked(3);
    EXPECT_FALSE(coins->ghostMiniTipboxShown) << "the next pickup lets the tip show again";
    EXPECT_EQ(ManagerCIG::FormatTimeLeft(TimeSpan(5, 3, 9)), "05:03:09");
}

TEST_F(Coins, APickupPaysRaisesItsAnalyticsAndTurnsTheCoinGhost)
{
    Start();
    GameObject& at = harness.engine().CreateGameObject("Placement");
    ItemPlacement& placement = at.AddComponent<ItemPlacement>();
    placement.ID = 20;
    placement.difficulty = PlacementDifficulty::HARD;
    ItemCIG& coin = harness.engine().CreateGameObject("Coin", at.transform()).AddComponent<ItemCIG>();
    coin.Setup(placement);
    ASSERT_EQ(coin.state(), CIGState::Pickeable);
    // These starting values differ from the expected ones, so an event that never came cannot
    // pass.
    int reportedId = -1, reportedValue = -1;
    PlacementDifficulty reportedDifficulty = PlacementDifficulty::EASY;
    ItemCIG::Analytics_cig_collected.Add(EventKey::Explicit(this), [&](int id, Vector3, PlacementDifficulty difficulty, int value) {
        reportedId = id;
        reportedDifficulty = difficulty;
        reportedValue = value;
    });
    coin.Suction();
    EXPECT_TRUE(coin.isSucking());
    // Longer than the slowest suction, 0.28 s, so the pickup has finished by the checks below. The
    // reported value is the configured amount of 10.
    harness.seconds(0.5);
    EXPECT_EQ(reportedId, 20);
    EXPECT_EQ(reportedDifficulty, PlacementDifficulty::HARD);
    EXPECT_EQ(reportedValue, 10);
    EXPECT_EQ(coins->lastShownAmount, 10);
    EXPECT_TRUE(coins->IsOwned(20));
    EXPECT_EQ(coin.state(), CIGState::Ghost);
}

// The test spawns no coin manager, so the component's own switch decides. It is on unless changed,
// and the object is inactive after the first frame.
TEST(DeactivateWhenCIG, AnObjectMakesWayForTheCoinsOnlyWhileTheSwitchIsSet)
{
    GameHarness harness;
    GameObject& switched = harness.engine().CreateGameObject("Switched");
    switched.AddComponent<DeactivateWhenCIG>();
    GameObject& kept = harness.engine().CreateGameObject("Kept");
    kept.AddComponent<DeactivateWhenCIG>().CIG_activated = false;
    harness.frames(1);
    EXPECT_FALSE(switched.activeSelf());
    EXPECT_TRUE(kept.activeSelf());
}

// A coin picked up in a drive pays, counts on the pop-up and then offers the bonus: the drawn multiplier times the
// amount, for five seconds.
TEST(CoinPickupInADrive, ThePopUpsEndOffersTheMultipliedBonusToast)
{
    DriveRun drive;
    RemoteData& remote = *drive.profileRun.config->inGameData;
    // All the weight lies on the first value, so the draw is certain to give 3 and the bonus is 10
    // x 3 = 30.
    remote.abtest_cig_multiplier.cig_multiplier = {true, 10, 3, 5, 7, 9, 1.0f, 0.0f, 0.0f, 0.0f};
    ManagerCIG& coins = drive.harness().Spawn<ManagerCIG>();
    drive.engine().DontDestroyOnLoad(coins.gameObject());   // a start-up service outlives the scene loads
    coins.persistentInspectorPlacementData.site = {PlacementSite::City};
    coins.persistentInspectorPlacementData.info = {Info({{77, false}}, {})};
    // Being both the only placement and the forced one, 77 is sure to be live.
    coins.forcedPlacementID = 77;
    coins.forcedPlacementSite = PlacementSite::City;
    coins.Initialize(nullptr);
    drive.LoadDrive();
    drive.harness().frames(2);
    GameObject& at = drive.engine().CreateGameObject("Placement");
    ItemPlacement& placement = at.AddComponent<ItemPlacement>();
    placement.ID = 77;
    ItemCIG& coin = drive.engine().CreateGameObject("Coin", at.transform()).AddComponent<ItemCIG>();
    coin.Setup(placement);
    coin.Spawn();
    drive.harness().seconds(1.0);
    coin.Suction();
    const CIGVRToast::CIGVRToastData* bonus = nullptr;
    // Polls for up to 100 x 0.1 = 10 s, as the offer comes only after the pop-up has finished.
    for (int step = 0; step < 100 && !bonus; ++step) {
        drive.harness().seconds(0.1);
        AdvancedToastsManager* toasts = AdvancedToastsManager::instance();
        ASSERT_NE(toasts, nullptr);
        // The offer may be on screen already or still waiting in the queue, so both places are
        // looked at. Data of another toast type makes the cast null, and the loop goes on.
        std::shared_ptr<AdvancedToast::ToastData> data = toasts->currentToast() ? toasts->currentToast()->GetToastData()
                                                                 : toasts->GetNextToastData(AdvancedToast::ToastPlacement::CIGVR);
        bonus = dynamic_cast<const CIGVRToast::CIGVRToastData*>(data.get());
    }
    ASSERT_NE(bonus, nullptr) << "no bonus offer within 10 s of the pickup";
    EXPECT_EQ(coins.lastShownAmount, 10);
    EXPECT_EQ(bonus->multiplier, 3);
    EXPECT_EQ(bonus->bonus, 30);
    EXPECT_FLOAT_EQ(bonus->duration, 5.0f);
}
