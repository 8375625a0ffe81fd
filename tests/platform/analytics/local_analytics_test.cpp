/*
 * Drives the local product and app analytics clients against a temporary folder and reads back the
 * JSON lines they write. The fixture supplies the settings, a counting clock and a log; each test
 * makes its client from these, logs through it and checks the parsed lines, the warnings or the
 * device id. The files are read while the client still exists, so a line must have reached the
 * file by the time its call returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/support/temp_folder.h"

namespace {
std::vector<JsonValue> LocalAnalyticsLines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<JsonValue> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(*JsonValue::Parse(line).value);
    return lines;
}

// GoogleTest builds a new fixture for each test, so the folder, log and frame count start fresh.
struct LocalAnalyticsFixture : testing::Test {
    LocalAnalyticsFixture() { log.SetHandler(nullptr); }
    LocalAnalyticsSettings Settings()
    {
        // The clock captures this, so a client must not use it after the fixture is gone. It
        // increments before returning, so the first stamp has frame 1.
        return {.dataDir = folder.path(),
                .clock = [this] { return AnalyticsStamp{++frame, 0.5}; },
                .keys = {"testkey", "productionkey"},
                .productSink = {},
                .appSink = {}};
    }
    TempFolder folder;
    Logger log;
    std::int64_t frame = 0;
};
}  // namespace

// Each product line is {"frame", "time", "kind", ...}; the init line names the project and never holds the key;
// revenue carries only the sizes of the receipt and its signature; property maps keep their order.
TEST_F(LocalAnalyticsFixture, ProductLinesNameTheProjectKeepTheOrderAndHideThePurchaseData)
{
    const auto product = MakeLocalProductAnalytics(Settings(), log);
    // This is the first of the two keys in Settings(), and it must come out as project "test".
    product->Init("testkey", true);
    // "zeta" stands before "alpha" on purpose: a map sorted by key would swap them and fail the
    // order check.
    product->LogEvent("start_app", {{"zeta", 1}, {"alpha", "a \"quoted\"\nline"}, {"none", nullptr}});
    product->SetUserProperties({{"kilometers", 2}});
    product->LogRevenue("com.pack", 0.99, "RECEIPT-SECRET", "SIG", {{"isoCode", "EUR"}});
    const std::vector<JsonValue> lines = LocalAnalyticsLines(folder / kProductAnalyticsFileName);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].AsObject()[0].key, "frame");
    EXPECT_EQ(lines[0].AsObject()[1].key, "time");
    EXPECT_EQ(lines[0].AsObject()[2].key, "kind");
    EXPECT_EQ(lines[0].Find("project")->AsString(), "test");
    // Searches the whole dumped line, so the key is caught under whatever field it might appear.
    EXPECT_EQ(lines[0].Dump().find("testkey"), std::string::npos);
    EXPECT_EQ(lines[1].Find("event")->AsString(), "start_app");
    const JsonValue::Object& properties = lines[1].Find("properties")->AsObject();
    ASSERT_EQ(properties.size(), 3u);
    EXPECT_EQ(properties[0].key, "zeta");
    EXPECT_EQ(properties[1].value.AsString(), "a \"quoted\"\nline");
    EXPECT_TRUE(properties[2].value.IsNull());
    EXPECT_EQ(lines[2].Find("kind")->AsString(), "user_properties");
    EXPECT_EQ(lines[3].Find("kind")->AsString(), "revenue");
    // The call passes neither a quantity nor a revenue type; the client fills in both.
    EXPECT_EQ(lines[3].Find("quantity")->AsInt(), 1);
    EXPECT_EQ(lines[3].Find("revenue_type")->AsString(), "purchase");
    // "RECEIPT-SECRET" has 14 characters and "SIG" has 3, so only the lengths are kept.
    EXPECT_EQ(lines[3].Find("receipt_bytes")->AsInt(), 14);
    EXPECT_EQ(lines[3].Find("signature_bytes")->AsInt(), 3);
    EXPECT_EQ(lines[3].Dump().find("RECEIPT-SECRET"), std::string::npos);
    EXPECT_EQ(lines[3].Find("signature"), nullptr);
}

// App events list their typed parameters in order; an event by name alone has an empty list.
TEST_F(LocalAnalyticsFixture, AppLinesListTypedParametersInOrder)
{
    const auto app = MakeLocalAppAnalytics(Settings(), log);
    app->LogEvent("low_memory");
    // Each parameter has room for a text, an integer and a double, and its type picks the one
    // written: 3 for Int64, 1.5 for Double. The first has an empty name and text and must still
    // keep its place.
    app->LogEvent("start_game", {{"", AppAnalyticsParameter::Type::Text, "", 0, 0.0},
                                 {"value", AppAnalyticsParameter::Type::Int64, {}, 3, 0.0},
                                 {"ratio", AppAnalyticsParameter::Type::Double, {}, 0, 1.5}});
    app->SetUserProperty("kilometers", "2");
    const std::vector<JsonValue> lines = LocalAnalyticsLines(folder / kAppAnalyticsFileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].Find("parameters")->AsArray().empty());
    const JsonValue::Array& parameters = lines[1].Find("parameters")->AsArray();
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0].Find("name")->AsString(), "");
    EXPECT_EQ(parameters[1].Find("type")->AsString(), "int64");
    EXPECT_EQ(parameters[1].Find("value")->AsInt(), 3);
    EXPECT_EQ(parameters[2].Find("type")->AsString(), "double");
    EXPECT_DOUBLE_EQ(parameters[2].Find("value")->AsDouble(), 1.5);
    EXPECT_EQ(lines[2].Find("kind")->AsString(), "user_property");
}

// A file that cannot be written costs one warning, however many lines are dropped.
TEST_F(LocalAnalyticsFixture, AnUnwritableFileGivesOneWarning)
{
    LocalAnalyticsSettings settings = Settings();
    // Nobody creates these folders, so the file cannot be opened for either event.
    settings.dataDir = folder.path() + "/missing/deeper";
    const auto app = MakeLocalAppAnalytics(settings, log);
    app->LogEvent("a");
    app->LogEvent("b");
    int warnings = 0;
    for (const LogEntry& entry : log.Recent()) warnings += entry.message.find("Analytics: cannot write") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// The device id is made once and kept in the data folder.
TEST_F(LocalAnalyticsFixture, TheDeviceIdIsKeptAcrossClients)
{
    // The client is a temporary that is gone after this statement, so the second one can match
    // only through what was kept in the folder.
    const std::string first = MakeLocalProductAnalytics(Settings(), log)->DeviceId();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(MakeLocalProductAnalytics(Settings(), log)->DeviceId(), first);
}
