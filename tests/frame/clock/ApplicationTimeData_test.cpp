// The clock's start-up service with the save manager: the application record, its dates across cultures and
// restarts, days played and the starter-pack window.
#include <gtest/gtest.h>

#include <cmath>

#include "GameHarness.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/ABTest_starter_pack.h"
#include "frame/remote_config/ABTest_subscription.h"
#include "frame/remote_config/RemoteData.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManagerImpl.h"
#include "frame/ZAVDateTime.h"
#include "monetization/store/InAppNoAds.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/InAppsManager.h"
#include "platform/device.h"
#include "platform/support/temp_folder.h"
#include "playerdata/ApplicationData_Persistent.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/SaveGameRun.h"

namespace {
// One run of the game: the save manager started and consented, and the managers object with the clock.
struct ClockRun {
    // Construction takes the save manager through start-up and consent but leaves the clock
    // uninitialised. A test can therefore plant preferences, add listeners or create a
    // configuration before it calls Initialize.
    explicit ClockRun(const std::string& dataDir, std::string_view culture) : save(dataDir)
    {
        // The culture is in force before the save manager starts, so whatever is read during
        // start-up is read under the culture being tested.
        save.culture.SetCurrent(Culture(culture));
        save.Start();
        save.Consent();
        GameObject& managers = save.harness->CreateGameObject("Managers");
        utility = &managers.AddComponent<InternetTimeUtility>();
        clock = &managers.AddComponent<TimeManagerImpl>();
    }
    void Initialize()
    {
        clock->Initialize(nullptr);
        utility->currentInternetState = true;   // the probe is not under test here
    }
    // An internet time arriving, as the time machine hands it over.
    void InternetTime(DateTime time)
    {
        // Both fields are filled in before the event is raised, because listeners run inside Raise
        // and the tests check the outcome directly after it.
        utility->timeFromInternet = time;
        // The moment of receipt goes with the time, since later readings move on from it with real
        // time.
        utility->timeWhenTimeUpdated = static_cast<float>(save.harness->time().realtimeSinceStartup());
        InternetTimeUtility::InternetTimeIsReady.Raise();
    }
    // Usable only after Initialize: until then timeDataInfo is null and there is no record to
    // refer to.
    DAO_ApplicationData& record() { return *clock->timeDataInfo->persistentData; }
    GameHostParts Online()
    {
        // Copies the host parts in force and replaces just the device, so the harness's other
        // services stay reachable.
        device.ScriptNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        GameHostParts parts = GameHost::parts();
        parts.device = &device;
        return parts;
    }

    // The order of these members matters. Online() scripts the device and hands out its address,
    // so the device must exist before the scope. On the way out the scope goes first, while the
    // device is still alive. All three are ready before the constructor body starts the save
    // manager.
    SaveGameRun save;
    Device device;   // on a network, whatever the machine running the test has
    GameHostScope online{Online()};
    // Both point at components added to the Managers object. ClockRun does not delete them, and
    // they are of no use once the harness is gone.
    InternetTimeUtility* utility = nullptr;
    TimeManagerImpl* clock = nullptr;
};

// Counts new-day events while it is in scope. The object's own address is the key, so the
// destructor removes exactly this listener. The handler captures that address too, so an instance
// must not be copied or moved.
struct NewDays {
    int count = 0;
    NewDays() { TimeManager::OnNewDay.Add(EventKey::Explicit(this), [this] { ++count; }); }
    ~NewDays() { TimeManager::OnNewDay.Remove(EventKey::Explicit(this)); }
};

// Takes the absolute difference, so the order of the dates does not matter. The default second of
// tolerance covers the time that passes between storing a date and calling Now again.
bool Near(DateTime a, DateTime b, double seconds = 1.0)
{
    return std::abs((a - b).TotalSeconds()) <= seconds;
}
}  // namespace

TEST(ZAVDateTime, EmptyTextIsTheClocksDateAndUnreadableTextIsNow)
{
    TempFolder data;
    ClockRun run(data.path(), "en-US");
    // Setting the date needs only the clock component, not a completed Initialize. The fixed date
    // lies far from today, so the two fallbacks cannot be confused.
    run.clock->SetCurrentDateTime(DateTime(2024, 3, 4, 5, 6, 7));
    ZAVDateTime empty;
    EXPECT_EQ(empty.GetDateTime(), DateTime(2024, 3, 4, 5, 6, 7));
    ZAVDateTime broken;
    // Text that is present but cannot be parsed falls back to the present moment, not to the
    // clock's 2024 date as empty text does.
    broken.dateTimeString = "not a date";
    EXPECT_TRUE(Near(broken.GetDateTime(), DateTime::Now()));
}

TEST(ZAVDateTime, WrittenUnderOneCultureReadsTheSameInstantUnderAnother)
{
    TempFolder data;
    SaveGameRun run(data.path());
    run.culture.SetCurrent(Culture("en-US"));
    // With day and month swapped, 4 March would become 3 April, which is also a valid date. A swap
    // would therefore show up as a wrong value and not as a failed parse.
    const DateTime written(2024, 3, 4, 5, 6, 7, DateTimeKind::Local);   // day and month both below 13
    ZAVDateTime stored;
    stored.SetDateTime(written);
    EXPECT_EQ(stored.dateTime, written);

    run.culture.SetCurrent(Culture("de-DE"));
    ZAVDateTime read;
    // Only the text is carried over, as happens with a save, so the second object has to parse it
    // and cannot lean on a date already held in memory.
    read.dateTimeString = stored.dateTimeString;
    EXPECT_EQ(read.GetDateTime(), written);   // no day/month swap, no fallback to now

    // Text an older version wrote in the culture's own form still reads in that culture.
    run.culture.SetCurrent(Culture("en-US"));
    ZAVDateTime old;
    // Builds the text with the culture's own formatter instead of SetDateTime, so this goes
    // through the reading path for the older form.
    old.dateTimeString = Culture("en-US").FormatDateTime(written.Ticks());
    EXPECT_EQ(old.GetDateTime(), written);
}

TEST(TimeManagerImpl, FirstLaunchMakesAndRegistersAFreshRecord)
{
    TempFolder data;
    ClockRun run(data.path(), "en-US");
    run.Initialize();
    EXPECT_TRUE(run.clock->initialized());
    EXPECT_EQ(run.clock->pluginState(), PluginState::READY);
    EXPECT_EQ(TimeManagerImpl::instance(), run.clock);
    EXPECT_EQ(run.clock->GetData(), run.clock->timeDataInfo.get());
    // The pointers are compared, not the contents: the save manager must hold the very record the
    // clock changes, or those changes would not reach the file.
    EXPECT_EQ(run.save.manager->GetPersistent<ApplicationData_Persistent>()->genericDAO, &run.record());
    // The day of the first launch counts as a played day, so the count starts at 1 and not at 0.
    EXPECT_EQ(run.record().playedDays, 1);
    EXPECT_EQ(run.record().applicationVersion, run.save.harness->settings().versionText);
    EXPECT_TRUE(Near(run.record().firstOpenedDate(), DateTime::Now()));
    EXPECT_EQ(run.clock->lastDateTime(), DateTime::MinValue());   // nothing recorded yet
    EXPECT_NE(run.utility->internetStateController, nullptr);     // the time machine started
}

TEST(TimeManagerImpl, TheLastRecordedTimeSurvivesARestartInAnotherCultureWithoutAFalseNewDay)
{
    TempFolder data;
    const DateTime internet(2024, 3, 4, 22, 0, 0, DateTimeKind::Local);
    // Declared outside the block so that they outlive the first run. The block ends that run,
    // harness included, before the second one opens the same folder.
    DateTime recorded;
    DateTime firstOpened;
    {
        ClockRun run(data.path(), "en-US");
        run.Initialize();
        run.InternetTime(internet);
        // Each tick moves the clock on by a second, so 22:00:00 becomes 22:00:03.
        run.save.harness.seconds(3.0);   // three ticks
        run.utility->currentInternetState = false;   // offline: the clock stands still while saving
        recorded = run.clock->lastDateTime();
        EXPECT_EQ(recorded, internet.AddSeconds(3.0));
        firstOpened = run.record().firstOpenedDate();
        run.save.SaveNow();
    }
    ClockRun run(data.path(), "de-DE");
    // Listening starts before Initialize, so a false new day raised while the saved time is loaded
    // would be counted as well.
    NewDays days;
    run.Initialize();
    EXPECT_EQ(run.clock->lastDateTime(), recorded);
    EXPECT_EQ(run.record().firstOpenedDate(), firstOpened);
    // 22:00 plus one hour is 23:00 on the same date. If the saved time had been lost or misread,
    // this arrival could look like a new day.
    run.InternetTime(internet.AddHours(1.0));
    EXPECT_EQ(days.count, 0);
    EXPECT_EQ(run.record().playedDays, 1);
    // 22:00 on 4 March plus 26 hours is midnight at the start of 6 March. The jump passes two
    // midnights, yet it raises one event and adds one played day, from 1 to 2.
    run.InternetTime(internet.AddHours(26.0));
    EXPECT_EQ(days.count, 1);
    EXPECT_EQ(run.record().playedDays, 2);
}

TEST(TimeManagerImpl, SaveWritesIntoTheRecordOnlyOnceInitialised)
{
    TempFolder data;
    ClockRun run(data.path(), "en-US");
    run.clock->SetLastDateTime(DateTime(2024, 1, 1, 0, 0, 0));
    // Save has to cope with a null timeDataInfo: the call does nothing and does not create a
    // record either.
    run.clock->Save();   // before start-up: nothing to write into
    EXPECT_EQ(run.clock->timeDataInfo, nullptr);
    run.Initialize();
    // A fresh record comes out of start-up already dirty, so the flag is cleared first. Otherwise
    // the check below would pass even if Save had done nothing.
    run.record().SetDirty(false);
    // Set again after start-up, so that the result does not depend on what Initialize did with the
    // earlier value.
    run.clock->SetLastDateTime(DateTime(2024, 1, 1, 0, 0, 0));
    run.clock->Save();
    EXPECT_TRUE(run.record().dirty());
    EXPECT_EQ(run.record().lastDateTime.dateTime, DateTime(2024, 1, 1, 0, 0, 0));
}

TEST(TimeDataInfo, AnOldVersionNumberIsBroughtUpToDateOnLoad)
{
    TempFolder data;
    {
        ClockRun run(data.path(), "en-US");
        run.Initialize();
        run.record().applicationVersion = DAO_ApplicationData::DefaultVersionValue;
        // Marked by hand, so that the save does not rely on the assignment above having marked the
        // record.
        run.record().SetDirty(true);
        run.save.SaveNow();
    }
    ClockRun run(data.path(), "en-US");
    run.Initialize();
    // The file holds the default version, so a match with the current settings means that loading
    // replaced it.
    EXPECT_EQ(run.record().applicationVersion, run.save.harness->settings().versionText);
}

TEST(TimeDataInfo, TheStarterPackWindowRunsFromTheFirstOpeningAcrossACultureChange)
{
    TempFolder data;
    constexpr int kTwoDays = 2 * 24 * 3600;
    {
        ClockRun run(data.path(), "en-US");
        run.Initialize();
        // The offer's length is set directly, because no configuration runs in this test to supply
        // it.
        run.clock->timeDataInfo->seconds = kTwoDays;
        EXPECT_NEAR(run.clock->timeDataInfo->RemainingStarterPackTime().TotalSeconds(), kTwoDays, 2.0);
        // Moves the opening back one day, so that the second run has a known part of the window
        // left: 48 hours minus 24.
        run.record().SetFirstOpenedDate(DateTime::Now().AddDays(-1.0));
        run.record().SetDirty(true);
        run.save.SaveNow();
    }
    ClockRun run(data.path(), "de-DE");
    run.Initialize();
    TimeDataInfo& info = *run.clock->timeDataInfo;
    // The two days set in the first run are gone: the length is not restored from the save,
    // whereas the first opening is.
    EXPECT_EQ(info.GetOfferSecons(), 0);   // closed until the configuration gives the offer a length
    EXPECT_EQ(info.RemainingStarterPackTime(), TimeSpan::Zero());
    info.seconds = kTwoDays;
    // The tolerance of 0.01 hours is 36 seconds, enough for the time the restart takes but far too
    // small to hide a misread date.
    EXPECT_NEAR(info.RemainingStarterPackTime().TotalHours(), 24.0, 0.01);
    // 48 hours minus 72 would be 24 hours below zero; the remaining time stops at zero instead of
    // going negative.
    run.record().SetFirstOpenedDate(DateTime::Now().AddDays(-3.0));   // the third day
    EXPECT_EQ(info.RemainingStarterPackTime(), TimeSpan::Zero());
}

TEST(TimeDataInfo, TheFirstRunsRecordIsWrittenSoTheFirstOpeningSurvivesARestart)
{
    TempFolder data;
    DateTime firstOpened;
    {
        ClockRun run(data.path(), "en-US");
        run.Initialize();
        // The test does not mark the record itself. Start-up must do so, or the save that follows
        // could leave the new record out.
        EXPECT_TRUE(run.record().dirty());
        firstOpened = run.record().firstOpenedDate();
        run.save.SaveNow();
    }
    ClockRun run(data.path(), "en-US");
    run.Initialize();
    EXPECT_LT(std::abs((run.record().firstOpenedDate() - firstOpened).TotalSeconds()), 1.0);
    // A restart by itself does not add a played day.
    EXPECT_EQ(run.record().playedDays, 1);
}

TEST(TimeDataInfo, ControlGroupMarksTheRecordOnlyWhenItChanges)
{
    TempFolder data;
    ClockRun run(data.path(), "en-US");
    run.Initialize();
    run.record().SetDirty(false);
    // A fresh record already holds false, so this sets the same value and must not cause a
    // needless save. The setter is static and reaches the record through the running clock, which
    // is why Initialize comes first.
    TimeDataInfo::SetControlGroup(false);
    EXPECT_FALSE(run.record().dirty());
    TimeDataInfo::SetControlGroup(true);
    EXPECT_TRUE(run.record().dirty());
    EXPECT_TRUE(TimeDataInfo::GetControlGroup());
}

TEST(TimeDataInfo, AnUnreadableRecordImportsThePackedFirstOpenedDateOfTheOldStore)
{
    const DateTime firstOpened(2019, 11, 6, 10, 0, 0, DateTimeKind::Utc);
    struct Case { std::string stored; bool imported; };
    // The first case stores the date packed into one integer and written as decimal text. The
    // second is not a number, so the import has to give up and keep the fresh date.
    const Case cases[] = {{std::to_string(firstOpened.ToBinary()), true}, {"yesterday", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempFolder data;
        std::filesystem::create_directories(data.path() + "/files");
        // An unreadable file, not a missing one, is what leads start-up to the old store here. It
        // must be in place before ClockRun starts the save manager.
        ASSERT_TRUE(Files::WriteAllBytes(data.path() + "/files/DAO_ApplicationData_.txt", Bytes(24, 0xAB)));
        ClockRun run(data.path(), "en-US");
        // Stored before Initialize, because that call loads the record and performs the import.
        ZAV_ObscuredPrefs::SetString("starterlocaltime", c.stored, false);
        run.Initialize();
        if (c.imported) {
            EXPECT_EQ(run.record().firstOpenedDate(), firstOpened);
        } else {
            EXPECT_TRUE(Near(run.record().firstOpenedDate(), DateTime::Now()));
            EXPECT_TRUE(run.save.harness->log().Contains("ZAV: TimeDataInfo.LoadLegacy4SavedData "));
        }
    }
}

// The offer shows for a profile that has not consumed it, inside the window, whatever the catalogue holds under
// `starter_pack` unless it is a starter pack whose car waits to be claimed.
TEST(TimeDataInfo, TheStarterPackOfferIsActiveInsideTheWindowUntilConsumed)
{
    constexpr int kTwoDays = 2 * 24 * 3600;
    GameHarness game;
    TimeDataInfo info;
    DAO_ApplicationData application;
    application.SetFirstOpenedDate(DateTime::Now().AddDays(-1.0));
    // The info object is used without a clock here, so the test lends it a local record and sets
    // the length itself.
    info.persistentData = &application;
    info.seconds = kTwoDays;
    EXPECT_FALSE(info.IsStartPackActive()) << "no profile";

    PlayerInfo_DAO record;
    ManagerPlayerData& players = game->CreateGameObject("ManagerPlayerData").AddComponent<ManagerPlayerData>();
    // The profile is found through the player data manager and not passed in. Attaching a record
    // is all it takes to turn the answer from false to true.
    players.profilePlayerInfo->playerPersistentData = &record;
    EXPECT_TRUE(info.IsStartPackActive()) << "no starter pack in the catalogue";
    InAppsManager& inApps = game->CreateGameObject("InAppsManager").AddComponent<InAppsManager>();
    // The entry carries the starter pack's store item but is of another class, so the item alone
    // must not be taken as proof of a starter pack.
    inApps.inApps = {std::make_shared<InAppNoAds>(StoreItem::starter_pack, ProductType::NonConsumable, "a", "i", "$1")};
    EXPECT_TRUE(info.IsStartPackActive()) << "a product of another kind";
    inApps.inApps = {std::make_shared<InAppStarterPack>(StoreItem::starter_pack, ProductType::NonConsumable, "a", "i", "$1")};
    EXPECT_TRUE(info.IsStartPackActive()) << "a pack without a car";

    // One minute past the 48 hours: close to the end of the window, but with enough margin that
    // the test's own running time does not matter.
    application.SetFirstOpenedDate(DateTime::Now().AddDays(-2.0).AddSeconds(-60.0));   // the third day
    EXPECT_FALSE(info.IsStartPackActive());
    // Opens the window again, so that the consumed flag alone can turn the offer off.
    application.SetFirstOpenedDate(DateTime::Now());
    record.SetStarterPackConsumed(true);
    EXPECT_FALSE(info.IsStartPackActive());
    // The local record is destroyed before the harness that owns the player manager. Detaching it
    // keeps the profile from holding a dangling pointer during teardown.
    players.profilePlayerInfo->playerPersistentData = nullptr;
}

// The offer's length is the starter pack's timer of the configuration in use: taken when the configuration
// starts after the clock, and at once when it had started before.
TEST(TimeDataInfo, TheStarterPackOfferTakesItsLengthFromTheConfiguration)
{
    constexpr int kTwoDays = 2 * 24 * 3600;
    for (const bool configurationFirst : {false, true}) {
        SCOPED_TRACE(configurationFirst ? "configuration started first" : "clock started first");
        TempFolder data;
        ClockRun run(data.path(), "en-US");
        // The configuration object exists before the clock starts in both rounds; the rounds
        // differ only in when it counts as initialised.
        RemoteConfig& config = run.save.harness->CreateGameObject("Config").AddComponent<RemoteConfig>();
        config.inGameData = std::make_shared<RemoteData>();
        ABTest_starter_pack offer;
        const ABTest_subscription subscription;
        offer.starter_pack.timer = kTwoDays;
        config.inGameData->abtest_inapps.iap = {Iap_Item{.item = "starter_pack", .product_type = "Consumable"}};
        // Combines the catalogue entry with the offer, and so makes the timer available to the
        // clock. It must succeed before the configuration is declared ready.
        ASSERT_TRUE(config.inGameData->abtest_inapps.Initialize(offer, subscription).ok());
        // The flag is set without raising the event, so in this round the clock can learn of the
        // configuration only by looking for it during Initialize.
        if (configurationFirst) config.SetInitialized(true);
        run.Initialize();
        if (!configurationFirst) {
            EXPECT_EQ(run.clock->timeDataInfo->GetOfferSecons(), 0);
            // The flag goes up before the event, so a listener that asks whether the configuration
            // is ready gets yes.
            config.SetInitialized(true);
            RemoteConfig::RemoteConfigInitialized.Raise();
        }
        EXPECT_EQ(run.clock->timeDataInfo->GetOfferSecons(), kTwoDays);
        EXPECT_NEAR(run.clock->timeDataInfo->RemainingStarterPackTime().TotalSeconds(), kTwoDays, 2.0);
    }
}
