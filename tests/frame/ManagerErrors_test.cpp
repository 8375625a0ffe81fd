/*
 * Checks what ManagerErrors and its neighbours leave in a crash report, by reading the report file
 * back. The fixture hands a CrashReporter to the game host, the calls under test end up as JSON
 * lines of the kinds key, breadcrumb and nonfatal, and the helpers parse and filter those lines.
 * Plugin states count only after StartFacade, while breadcrumbs, custom keys and non-fatal reports
 * work without it. The last test depends on a worker thread, so it steps frames until the answer
 * arrives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameHarness.h"
#include "RunUntil.h"
#include "frame/CrashlyticsInit.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/ManagerErrors.h"
#include "platform/crash_reporter.h"
#include "platform/json.h"

namespace {
std::string Field(const JsonValue& line, std::string_view key)
{
    // A missing member and an empty one both come back as an empty string.
    const JsonValue* member = line.Find(key);
    return member ? member->AsString() : std::string();
}

struct CrashReportFixture : ::testing::Test {
    std::unique_ptr<CrashReporter> reporter;
    std::unique_ptr<GameHarness> engine;

    void SetUp() override
    {
        EngineHarness folder;   // only borrows a fresh folder name
        // The suffix makes this a sibling of the borrowed folder, not a folder inside it, so the
        // end of the local harness does not touch the reports.
        dataDir = folder.dataDir() + "-reports";
        reporter = std::make_unique<CrashReporter>(dataDir);
        // The host gets a raw pointer, so the reporter must exist before the engine and outlive
        // it; TearDown resets them in the opposite order and deletes the files last.
        engine = std::make_unique<GameHarness>(GameHostParts{nullptr, reporter.get()});
    }
    void TearDown() override
    {
        engine.reset();
        reporter.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Reads the whole file again on each call, so a count taken before an action can be compared
    // with one taken after it. Lines that do not parse as JSON are skipped.
    std::vector<JsonValue> Lines(std::string_view kind) const
    {
        std::vector<JsonValue> lines;
        std::ifstream file(reporter->reportPath());
        for (std::string text; std::getline(file, text);) {
            auto parsed = JsonValue::Parse(text);
            if (parsed.value && Field(*parsed.value, "kind") == kind) lines.push_back(*parsed.value);
        }
        return lines;
    }
    // A key may be written many times; the last line wins, and a key never written gives an empty
    // string.
    std::string LastKey(std::string_view key) const
    {
        std::string value;
        for (const JsonValue& line : Lines("key")) {
            if (Field(line, "key") == key) value = Field(line, "value");
        }
        return value;
    }
    ManagerErrors& StartFacade()
    {
        ManagerErrors& facade = engine->Spawn<ManagerErrors>();
        facade.Initialize(nullptr);
        return facade;
    }

    std::string dataDir;
};
}  // namespace

TEST_F(CrashReportFixture, StartPublishesTheBitmaskWithItsBreadcrumb)
{
    StartFacade();
    // READY is 2 and the facade's own two bits start at bit 2, so the value is 2 << 2 = 8.
    EXPECT_EQ(LastKey("plugin_bitmask"), "8");
    const auto breadcrumbs = Lines("breadcrumb");
    ASSERT_FALSE(breadcrumbs.empty());
    EXPECT_EQ(Field(breadcrumbs.back(), "message"),
              "State Bitmask state changed\nBitmask\t8 Updating ManagerErrors from NOT_SET to READY");
}

TEST_F(CrashReportFixture, BitmaskPacksTwoBitsPerServiceAndRepeatsUnchangedStates)
{
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::Cloud, PluginState::READY);   // before start: lost
    StartFacade();
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::InternetConnection, PluginState::READY);
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::Crashlytics, PluginState::READY);
    // InternetConnection gives 2 << 0 = 2, ManagerErrors 2 << 2 = 8 and Crashlytics 2 << 10 =
    // 2048, together 2058. The published key is the same number in hexadecimal, 80A. Cloud adds
    // nothing.
    EXPECT_EQ(ManagerErrors::bitmaskState().Bitmask(), 2058);
    EXPECT_EQ(LastKey("plugin_bitmask"), "80A");
    const std::size_t before = Lines("breadcrumb").size();
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::Crashlytics, PluginState::READY);
    // Setting a state it already has still writes a breadcrumb, so the count grows by one.
    EXPECT_EQ(Lines("breadcrumb").size(), before + 1);
}

TEST_F(CrashReportFixture, BreadcrumbLineListsMetadataInInsertionOrder)
{
    // The keys are deliberately not in alphabetical order: a sorted container would put alpha
    // first and fail the comparison.
    const ManagerErrors::Metadata metadata{{"zeta", "1"}, {"alpha", "2"}};
    ManagerErrors::BreadcrumbMessage("Scene loaded", ManagerErrors::BreadcrumbType::Navigation, &metadata);
    ManagerErrors::BreadcrumbMessage("Plain", ManagerErrors::BreadcrumbType::Process, nullptr);
    const auto lines = Lines("breadcrumb");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Field(lines[0], "message"), "Navigation Scene loaded\nzeta\t1\nalpha\t2");
    EXPECT_EQ(Field(lines[1], "message"), "Process Plain");
}

TEST_F(CrashReportFixture, EmptyCustomKeyValuesAreIgnored)
{
    ManagerErrors::SetCustomKey("Country", "ES");
    ManagerErrors::SetCustomKey("Country", "");
    ManagerErrors::SetCustomKey("", "x");
    EXPECT_EQ(LastKey("Country"), "ES");
    // Counting the lines shows that the two rejected calls wrote nothing at all, not even an empty
    // value.
    EXPECT_EQ(Lines("key").size(), 1u);
}

TEST_F(CrashReportFixture, HdStatusCodeTravelsWithTheBitmask)
{
    DeliveryLoader& loader = engine->Spawn<DeliveryLoader>();
    EXPECT_EQ(loader.GetDeliveryHDStatusCode(), "-100-100");
    loader.SetHDAssetStatus("car_hd_assets", true);
    loader.SetHDAssetStatus("hd_assets", false);
    loader.SetHDAssetCodeError("hd_assets", "no_internet_error");
    loader.SetHDAssetCodeError("hd_assets_extra", "network_error");   // not a family name
    // The facade starts after the HD statuses are set, so the code published at its start already
    // holds them.
    StartFacade();
    EXPECT_EQ(LastKey("hd_status_code"), "000131");
}

TEST_F(CrashReportFixture, NonFatalReportsCarryTheExceptionType)
{
    ManagerErrors::Notify(std::runtime_error("disk full"), ManagerErrors::Severity::Error);
    const auto reports = Lines("nonfatal");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Field(reports[0], "message"), "disk full");
    // Only part of the type name is compared, because its full spelling can differ between
    // compilers.
    EXPECT_NE(Field(reports[0], "type").find("runtime_error"), std::string::npos);
}

TEST_F(CrashReportFixture, CrashlyticsCheckCompletesOnTheMainThreadByPolling)
{
    StartFacade();
    CrashlyticsInit& init = engine->Spawn<CrashlyticsInit>();
    std::vector<CrashlyticsInit::FirebaseState> raised;
    CrashlyticsInit::FirebaseInitialized.Add(EventKey::Explicit(&raised),
                                             [&raised](CrashlyticsInit::FirebaseState s) { raised.push_back(s); });
    bool called = false;
    init.Initialize([&called] { called = true; });
    // The worker may have answered before the routine's first step; only a check still under way is guarded.
    if (!init.initialized()) EXPECT_FALSE(init.CanInitialize());
    // Each failed check steps one frame, since the worker's answer is taken over on the main
    // thread; without frames the wait would only run out.
    const auto initialized = [&] {
        if (init.initialized()) return true;
        engine->frames(1);
        return false;
    };
    RunUntil(initialized, 5.0);   // the check runs on a real worker thread
    // The listener writes to the local vector, and its key is that vector's address, so it is
    // removed before the vector goes out of scope.
    CrashlyticsInit::FirebaseInitialized.Remove(EventKey::Explicit(&raised));
    EXPECT_TRUE(called);
    EXPECT_EQ(init.taskFinished(), 100);
    EXPECT_EQ(init.pluginState(), PluginState::READY);
    EXPECT_EQ(CrashlyticsInit::IsFirebaseInitialized, CrashlyticsInit::FirebaseState::Ready);
    EXPECT_EQ(raised, (std::vector<CrashlyticsInit::FirebaseState>{CrashlyticsInit::FirebaseState::Ready}));
    // The shift is done before the mask: (2048 + 8) >> 10 = 2, and 2 & 3 = 2. The facade had to be
    // started first for this state to be kept.
    EXPECT_EQ(ManagerErrors::bitmaskState().Bitmask() >> 10 & 3, 2);   // Crashlytics READY
}
