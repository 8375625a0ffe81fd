// The developer tools: the log console, the overlays' figures, the memory panel, the crash-reporting test, the
// build data and the release safe forms. Built twice: against the release flavour and against the developer
// flavour (EXPECT_DEVELOPER_FLAVOUR).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "../../playerdata/profile/ProfileRun.h"
#include "GameHarness.h"
#include "content/devtools/DeveloperConsole.h"
#include "content/devtools/DeveloperResources.h"
#include "frame/BuildCreatorProperties.h"
#include "frame/BuildFlavour.h"
#include "frame/ManagerDebug.h"
#include "platform/crash_reporter.h"
#include "platform/support/temp_folder.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "frame/TimeDataInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "reporting/devtools/ChangeCarsInActionPhase.h"
#include "reporting/devtools/CheatsChecker.h"
#include "reporting/devtools/DebugButton.h"
#include "reporting/devtools/CrashyliticsTester.h"
#include "reporting/devtools/DebugMemory.h"
#include "reporting/devtools/DisableOnRelease.h"
#include "reporting/devtools/SRDebuggerOptions.h"
#include "reporting/devtools/TwoDigitRates.h"
#include "reporting/devtools/UI_DebugMemory.h"
#include "reporting/devtools/UI_ZAV_IngameLog.h"
#include "reporting/devtools/ZAV_IngameLog.h"
#include "world/quality/AndroidMemoryManagerAPI.h"

namespace {
#ifdef EXPECT_DEVELOPER_FLAVOUR
// Expected results are written in terms of this constant, so one test source states the outcome
// for both flavours.
constexpr bool kDeveloper = true;
#else
constexpr bool kDeveloper = false;
#endif

using Page = UI_ZAV_IngameLog::UI_LogTypes;

// Builds the console on a bare object and runs one frame before the test body logs anything. Since
// lines reach the pages at a frame, tests call frames(1) between logging and reading.
struct Console : ::testing::Test {
    GameHarness game;
    UI_ZAV_IngameLog* console = nullptr;

    void SetUp() override
    {
        GameObject& root = game->CreateGameObject("DebugZAV_Log");
        BuildDeveloperConsole(root);
        console = root.GetComponent<UI_ZAV_IngameLog>();
        game.frames(1);
    }
    // The same label shows the error count, "close" or "Log", depending on the window and on the
    // errors waiting.
    std::string Badge() const { return console->errorAlertText->text(); }
};

// Counts the lines that hold both the non-fatal mark and the tester's message, so other entries in
// the report do not disturb the figure. A file that is not there counts as 0.
int NonFatalLines(const std::string& path)
{
    std::ifstream in(path);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"nonfatal\"") != std::string::npos && line.find("test exception please ignore") != std::string::npos) ++count;
    }
    return count;
}
}  // namespace

TEST_F(Console, EachTypeLandsOnItsPagesAndTheBadgeCountsErrorsWhileClosed)
{
    game->log().Warning("slow frame");
    // The stack is given separately and ends up below the message, after a line break, in the same
    // page entry.
    game->log().Write(LogType::Error, "lost save", {}, "at SaveWriter");
    // A plain log line that carries the event mark is copied to the Event page as well and still
    // stays on Log and All.
    game->log().Info("#EVENT_ garage_access");
    game.frames(1);
    const std::string warning = UI_ZAV_IngameLog::Header(LogType::Warning) + "slow frame";
    const std::string error = UI_ZAV_IngameLog::Header(LogType::Error) + "lost save\nat SaveWriter";
    const std::string event = UI_ZAV_IngameLog::Header(LogType::Log) + "#EVENT_ garage_access";
    EXPECT_EQ(console->PageLines(Page::All), (std::vector<std::string>{warning, error, event}));
    EXPECT_EQ(console->PageLines(Page::Error), (std::vector<std::string>{error}));
    EXPECT_EQ(console->PageLines(Page::Log), (std::vector<std::string>{event}));
    EXPECT_EQ(console->PageLines(Page::Event), (std::vector<std::string>{event}));

    game->log().Error("second");
    game->log().Error("third");
    game.frames(1);
    // One "lost save" and the two errors after it make 3; the warning does not count.
    EXPECT_EQ(Badge(), "3");
    EXPECT_EQ(console->errorAlert->color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    console->ToggleWindow();
    EXPECT_EQ(Badge(), "close");
    console->ToggleWindow();
    // Clearing the Error page also resets the badge's text and colour. The All page keeps its five
    // lines, the three from the start and the two later errors.
    console->ClearClick(Page::Error);
    EXPECT_EQ(Badge(), "Log");
    EXPECT_EQ(console->errorAlert->color(), console->originalColor);
    EXPECT_TRUE(console->PageLines(Page::Error).empty());
    EXPECT_EQ(console->PageLines(Page::All).size(), 5u);
}

TEST_F(Console, WorkerThreadLinesShowOnTheNextFrameInOrder)
{
    std::thread worker([this] {
        for (int i = 0; i < 50; ++i) game->log().Info("worker " + std::to_string(i));
    });
    // After the join all 50 lines have been logged, so the empty page below shows that lines wait
    // for a frame, not that the worker was slow.
    worker.join();
    EXPECT_TRUE(console->PageLines(Page::Log).empty());
    game.frames(1);
    const std::vector<std::string> lines = console->PageLines(Page::Log);
    ASSERT_EQ(lines.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], UI_ZAV_IngameLog::Header(LogType::Log) + "worker " + std::to_string(i));
}

TEST_F(Console, AnEmptyFilterMakesEveryAllLineAnEventLineTemplateIncluded)
{
    game->log().Warning("one");
    game.frames(1);
    // Every string contains the empty string, so each All line matches. The first entry is the
    // text of the allText template itself, which is why one warning gives two event lines. The
    // call also switches the console to the Event page.
    console->UpdateFilter("");
    // The filter change is itself logged and drawn at the next frame; the copy took the All page as it stood.
    const std::vector<std::string> events = console->PageLines(Page::Event);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], console->allText->text());
    EXPECT_EQ(events[1], UI_ZAV_IngameLog::Header(LogType::Warning) + "one");
    EXPECT_EQ(console->currentLogType, Page::Event);
    EXPECT_EQ(console->eventTextButton->text(), "");
}

TEST(TwoDigitRates, RatesRoundHalfToEvenAndStayWithinTwoDigits)
{
    // The rate is one over the frame time: 144 is cut to 99, and 0.4 s gives 2.5, which goes to
    // the even 2 where rounding half up would give 3. Zero and negative times show 00 instead of
    // an infinite or negative rate.
    const struct { float seconds; const char* shown; } cases[] = {
        {1.0f / 144.0f, "99"}, {0.4f, "02"}, {0.0f, "00"}, {-1.0f, "00"}, {1.0f / 30.0f, "30"}};
    for (const auto& c : cases) EXPECT_EQ(TwoDigitStringTable()[TwoDigitRate(c.seconds)], c.shown) << c.seconds;
}

TEST(UI_DebugMemory, FiguresRoundDownAndAnUnknownTotalShowsNoShare)
{
    GameHarness game;
    // The watcher and engineMemory are static hooks that replace the device's readings with fixed
    // figures; both are put back at the end so that later tests read the real ones.
    AndroidMemoryManagerAPI::SetWatcher([] {
        return MemoryStatus{.totalBytes = 3000000000LL, .availableBytes = 1500000000LL, .thresholdBytes = 750000000LL,
                            .lowMemory = true};
    });
    DebugMemory::engineMemory = [] { return AllocatorStatus{.allocatedBytes = 300000000LL, .reservedBytes = 600000000LL}; };
    GameObject& root = game->CreateGameObject("DebugMemory");
    UI_DebugMemory& panel = root.AddComponent<UI_DebugMemory>();
    // The panel's labels are plain references, so each gets its own Text before the first frame
    // writes to them.
    for (Ref<Text>* label : {&panel.txtAvailableMem, &panel.txtReservedMem, &panel.txtAllocatedMem, &panel.txtDeviceMem,
                             &panel.txtLowMemoryThreshold}) {
        *label = game->CreateGameObject("Label").AddComponent<Text>();
    }
    DebugMemory& memory = root.AddComponent<DebugMemory>();
    memory.ui = panel;
    game.frames(1);
    // A megabyte is 1048576 bytes here: 3000000000 bytes are 2861.02 MB. The total and the
    // threshold are already filled after one frame, before the test calls Refresh.
    EXPECT_EQ(panel.txtDeviceMem->text(), "2861 MB");
    EXPECT_EQ(panel.txtLowMemoryThreshold->text(), "715 MB (25%)");
    memory.Refresh();
    // 1500000000 bytes are 1430.51 MB, shown as 1430 because figures are cut, not rounded. The
    // shares are taken of the device total, for the engine's reserved and allocated memory too.
    EXPECT_EQ(panel.txtAvailableMem->text(), "1430 MB (50%)");
    EXPECT_EQ(panel.txtAvailableMem->color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(panel.txtReservedMem->text(), "572 MB (20%)");
    EXPECT_EQ(panel.txtAllocatedMem->text(), "286 MB (10%)");
    // A total of -1 means unknown: the share falls to 0% while the amount is still shown.
    memory.totalMem = -1;
    memory.Refresh();
    EXPECT_EQ(panel.txtAvailableMem->text(), "1430 MB (0%)");
    const UI_DebugMemory::Position start = panel.currentPos;
    // The move button goes round a fixed set of places, so three presses must lead back to the
    // start.
    for (int i = 0; i < 3; ++i) panel.Pressed_Move();
    EXPECT_EQ(panel.currentPos, start);
    AndroidMemoryManagerAPI::SetWatcher(nullptr);
    DebugMemory::engineMemory = &Device::ReadAllocatorStatus;
}

TEST(CrashyliticsTester, RaisesOnTheFirstFrameAndEvery61FramesAsNonFatalReports)
{
    TempFolder data;
    CrashReporter reporter(data.path());
    GameHarness game(GameHostParts{.crashReporter = &reporter});
    // The tester's errors reach the report file through this callback; without it the harness
    // would have no route to the reporter's RecordNonFatal.
    game->SetNonFatalReporter([&reporter](const std::string& type, const std::string& message, const std::string& where) {
        reporter.RecordNonFatal(type, message, where);
    });
    game.Spawn<CrashyliticsTester>();
    game.frames(1);
    EXPECT_EQ(NonFatalLines(reporter.reportPath()), 1);
    // Frame 1 raised the first report. Frames 2 to 61 add none, and frame 62, which is 61 after
    // the first, adds the second.
    game.frames(60);
    EXPECT_EQ(NonFatalLines(reporter.reportPath()), 1);
    game.frames(1);
    EXPECT_EQ(NonFatalLines(reporter.reportPath()), 2);
    // The callback holds the local reporter by reference, so it is taken out before the locals are
    // destroyed.
    game->SetNonFatalReporter(nullptr);
}

TEST(BuildCreatorProperties, TheFileGivesItsFeaturesOrOneErrorAndNone)
{
    TempFolder folder;
    // One unknown name drops the whole list, the valid FPS included; a list that is not an array,
    // broken JSON and a missing file, written here as null text, end the same way, with no
    // features and an error.
    const struct { const char* text; std::vector<DebugFeatures> features; bool error; } cases[] = {
        {R"({"debugFeaturesActives": ["SkipBeacons", "Coches", "Daily"]})",
         {DebugFeatures::SkipBeacons, DebugFeatures::Coches, DebugFeatures::Daily}, false},
        {R"({"debugFeaturesActives": ["FPS", "NoSuchFeature"]})", {}, true},
        {R"({"debugFeaturesActives": "FPS"})", {}, true},
        {"{not json", {}, true},
        {nullptr, {}, true},
    };
    for (const auto& c : cases) {
        const std::string path = folder.path() + "/build.json";
        // The cases share one path, so the last case's file has to go first or the null case would
        // find it.
        std::remove(path.c_str());
        if (c.text) std::ofstream(path) << c.text;
        // A new engine gives each case an empty log, so an error from an earlier case cannot
        // satisfy the check.
        EngineHarness engine;
        const BuildCreatorProperties read = BuildCreatorProperties::Read(path, engine->log());
        EXPECT_EQ(read.debugFeaturesActives, c.features) << (c.text ? c.text : "(missing)");
        EXPECT_EQ(engine->log().Contains("Build data"), c.error) << (c.text ? c.text : "(missing)");
    }
}

// Whatever the build data lists, a release build creates no debug resource and switches no feature on.
TEST(DeveloperResources, OnlyADeveloperBuildHasThem)
{
    GameHarness game;
    // Registration comes before the manager starts, since the resources are asked for by name from
    // then on.
    RegisterDeveloperResources(game.engine());
    ManagerDebug& manager = game.Spawn<ManagerDebug>();
    // The list is filled in directly before Initialize, so the same features are asked for in both
    // flavours and the flavour alone decides the outcome.
    manager.so.debugFeaturesActives = {DebugFeatures::LogWindow, DebugFeatures::FPS, DebugFeatures::FullUnlock};
    manager.Initialize(nullptr);
    EXPECT_EQ(ManagerDebug::IsDebugModuleActived(DebugFeatures::FullUnlock), kDeveloper);
    EXPECT_EQ(game->FindObjectOfType<ZAV_IngameLog>() != nullptr, kDeveloper);
    for (const char* resource : {"FPSCounter", "PerformanceProfileDebug", "PerformanceModuleDebug", "DebugMemory",
                                 "CheatsButton", "DebugDailyRewards", "DebugErrorGenerator", "DebugAds", "DebugTestSuite"}) {
        EXPECT_EQ(game->Instantiate(resource) != nullptr, kDeveloper) << resource;
    }
    GameObject& debugOnly = game->CreateGameObject("DebugOnly");
    // The component acts as it is added: no frame runs before the object's state is checked.
    debugOnly.AddComponent<DisableOnRelease>();
    EXPECT_EQ(debugOnly.activeSelf(), kDeveloper);
    // The manager's feature lists are static and would otherwise carry over into the next test.
    ManagerDebug::ResetForNewRun();
}

// The page's top-ups clamp, its feature switch shows run-time switches only, and none of it acts in a release build.
TEST(SRDebuggerOptions, TopUpsClampAndTheSwitchReflectsRunTimeOnly)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow()});
    run.StartAndConsent();
    PlayerInfo_DAO& record = *ManagerPlayerData::ProfileRecord();
    // Close enough to the ceiling that the top-up would pass it, so 999999 shows the clamp and not
    // a plain sum.
    record.SetTotalCurrency(950000);
    record.SetTotalMetersDriven(500.0f);
    SRDebuggerOptions& page = SRDebuggerOptions::Instance();
    page.AddFullCoins();
    page.AddFullKM();
    EXPECT_EQ(record.totalSoftCurrency(), kDeveloper ? 999999 : 950000);
    EXPECT_EQ(record.totalMetersDriven(), kDeveloper ? 999999.0f : 500.0f);

    // Puts FPS on through the build's list alone. IsDebugModuleActived takes that list into
    // account, while the page's switch and IsDebugModuleActivedRuntime look at the run-time list.
    ManagerDebug::buildModules = {DebugFeatures::FPS};
    std::vector<std::string> announced;
    const int key = page.AddPropertyChanged([&](SRDebuggerOptions&, const std::string& name) { announced.push_back(name); });
    page.SetCurrentDebugModule(DebugFeatures::FPS);
    EXPECT_FALSE(page.DebugModuleEnabled()) << "a feature on in the build only is off on the page";
    page.SetDebugModuleEnabled(true);
    EXPECT_EQ(ManagerDebug::IsDebugModuleActivedRuntime(DebugFeatures::FPS), kDeveloper);
    // Empties the run-time list and leaves the build's list, which is why FPS still counts as
    // active afterwards in a developer build.
    page.ClearAllModules();
    EXPECT_EQ(ManagerDebug::IsDebugModuleActived(DebugFeatures::FPS), kDeveloper) << "the build's features stay";
    // The page is a shared instance that outlives this test, and the listener refers to a local
    // vector, so it has to be removed by its key. The selection of Daily below comes after that
    // and adds no notice.
    page.RemovePropertyChanged(key);
    page.SetCurrentDebugModule(DebugFeatures::Daily);
    EXPECT_EQ(announced.size(), kDeveloper ? 2u : 1u);
    ManagerDebug::ResetForNewRun();
}

// On a first run with FullUnlock (or forceCheats) a developer build owns every catalogue car with a record and
// tops up distance and currency; a release build does nothing, forceCheats or not.
TEST(CheatsChecker, TheFullUnlockRunsOnTheFirstRunOfADeveloperBuildOnly)
{
    for (const bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first run" : "later run");
        TempFolder data;
        // The second car has to be earned by distance, so owning it afterwards comes from the
        // unlock and not from the starting profile.
        ProfileRun run(data.path(), {FirstCarRow(), {.car_id = "car_005", .is_active = true, .garage_order = 2,
                                                      .meters = 5000, .unlock_1 = "meters"}});
        run.StartAndConsent();
        TimeDataInfo::firstSession = firstRun;
        PlayerInfo_DAO& record = *ManagerPlayerData::ProfileRecord();
        record.SetTotalCurrency(100);
        CheatsChecker& checker = run.save.harness.Spawn<CheatsChecker>();
        // Set on the later run as well, to show that forceCheats stands in for the FullUnlock
        // feature but does not replace the first-run condition.
        checker.forceCheats = true;
        checker.OnMainMenuLogicReady();
        const bool unlocked = kDeveloper && firstRun;
        // Currency is added to what the player has, 100 + 99999 = 100099, whereas the distance
        // ends at 999999.
        EXPECT_EQ(record.totalSoftCurrency(), unlocked ? 99999 + 100 : 100);
        EXPECT_EQ(record.totalMetersDriven(), unlocked ? 999999.0f : 0.0f);
        const CarInfo* car = ManagerCarInfo::instance()->GetCarInfoByCarID(CarID::car_005);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->carPersistentData->owned(), unlocked);
        TimeDataInfo::firstSession = false;
    }
}

// Publi pressed once from its initial on state removes ads, pressed again shows them; a switch whose target is
// missing still flips its bit.
TEST(DebugButton, PubliRemovesAdsThenShowsThemAndAMissingTargetOnlyFlipsTheBit)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow()});
    run.StartAndConsent();
    DebugButton& button = run.save.harness.Spawn<DebugButton>();
    PlayerInfo_DAO& record = *ManagerPlayerData::ProfileRecord();
    // The switch starts in its on state, so the first press turns ads off by giving the player the
    // remove-ads flag, and the second takes the flag back.
    button.TogglePubli();
    EXPECT_EQ(record.hasRemoveAds(), kDeveloper);
    button.TogglePubli();
    EXPECT_FALSE(record.hasRemoveAds());
    button.ToggleDynamicHUD();
    // No HUD target exists in this run, yet the bit goes from on to off and the label follows. In
    // a release build the press does nothing: the bit stays on and the label stays empty.
    EXPECT_EQ(button.complexUIOn, !kDeveloper);
    EXPECT_EQ(button.label, kDeveloper ? "ComplexUI off" : "");
}

// While the driven car's megaskin pack downloads, another pack's ready event leaves the switcher waiting; its own
// pack's event ends the wait.
TEST(ChangeCarsInActionPhase, OnlyTheAwaitedPackEndsTheWait)
{
    GameHarness game;
    ManagerMegaskinsLoader& loader = game.Spawn<ManagerMegaskinsLoader>();
    ChangeCarsInActionPhase& switcher = game.Spawn<ChangeCarsInActionPhase>();
    switcher.megaskinId = "megaskins_car_001";
    // The test subscribes the switcher itself, which puts it in the waiting state without starting
    // a download.
    loader.OnMSBundleReady.Add(&switcher, &ChangeCarsInActionPhase::OnOnMSBundleRead);
    loader.OnMSBundleReady.Raise("megaskins_car_006");
    EXPECT_EQ(loader.OnMSBundleReady.Count(), 1u);
    loader.OnMSBundleReady.Raise("megaskins_car_001");
    // The handler takes itself off the event while that event is being raised, so a count of 0
    // means that the wait is over.
    EXPECT_EQ(loader.OnMSBundleReady.Count(), 0u);
}
