// The services app's ads network: its answers to the start-up and to loads, as the settings' "ads" section scripts
// them, and what it does with bodies and settings it cannot read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsService.h"
#include "ServicesSettings.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/support/temp_folder.h"

namespace {
// Calls the ads service's handlers directly with hand-built requests, with no server or HTTP in
// between, and examines the JSON that comes back. Script rewrites the settings file under a
// service that already exists, and the next answer must follow the new text. Complaints about the
// settings are collected in lines, so a test can check both what was served and how often an error
// was reported.
struct AdsServiceFixture : ::testing::Test {
    ServiceResponse LoadOf(const std::string& body)
    {
        return ads.Load({.method = "POST", .path = AdsService::kLoadPath, .headers = {}, .body = body});
    }
    JsonValue Answer(const std::string& format, const std::string& unit)
    {
        // Format and unit are pasted into the JSON unescaped, so they must not contain quotes or
        // backslashes. Refused bodies go through LoadOf instead, since 200 is expected here.
        const ServiceResponse response = LoadOf(R"({"format":")" + format + R"(","ad_unit_id":")" + unit + R"(","extras":{}})");
        EXPECT_EQ(response.status, 200);
        return JsonValue::Parse(response.body).value.value_or(JsonValue());
    }
    void Script(const std::string& section) { ASSERT_TRUE(Files::WriteAllText(path, R"({"ads": )" + section + "}")); }

    TempFolder folder;
    std::string path = folder / "settings.json";
    std::vector<std::string> lines;
    ServicesSettings settings{path};
    // The callback writes to lines, which is declared earlier and therefore outlives the service.
    AdsService ads{settings, [this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(AdsServiceFixture, WithoutASectionEveryUnitFillsAfterHalfASecondAndClosesAfterTwo)
{
    const ServiceResponse status = ads.Status({.method = "GET", .path = AdsService::kStatusPath, .headers = {}, .body = {}});
    const JsonValue states = *JsonValue::Parse(status.body).value;
    for (const char* adapter : {"first", "second", "third", "fourth", "fifth"})
        EXPECT_EQ(states.Find("adapters")->Find(adapter)->AsString(), "ready") << adapter;

    const JsonValue first = Answer("interstitial", "local/interstitial-first");
    // A missing "error" member is what marks a filled load; the answer's status is 200 either way.
    EXPECT_EQ(first.Find("error"), nullptr);
    EXPECT_DOUBLE_EQ(first.Find("latency_seconds")->AsDouble(), 0.5);
    EXPECT_DOUBLE_EQ(first.Find("close_after_seconds")->AsDouble(), 2.0);
    const JsonValue& info = *first.Find("ad");
    EXPECT_EQ(info.Find("adapter")->Find("ad_unit_mapping")->Find("ad_unit_id")->AsString(), "local/interstitial-first");
    EXPECT_EQ(info.Find("adapter")->Find("latency_millis")->AsInt(), 500);
    EXPECT_NE(info.Find("response_id")->AsString(), Answer("banner", "local/banner-common").Find("ad")->Find("response_id")->AsString())
        << "each filled load is its own response";
}

TEST_F(AdsServiceFixture, AUnitsEntryOverridesTheDefaultsItNames)
{
    Script(R"({"defaults": {"latency_seconds": 1, "paid": {"micros": 1500, "currency": "EUR", "precision": 2}},
        "empty": {"fill": 0}, "broken": {"load_error": {"code": 2, "message": "Down.", "domain": "net"}},
        "silent": {"hang": true}, "stingy": {"reward": null, "paid": null, "click_rate": 1}})");
    // A fill of 0 refuses the load, with the error inside an ordinary 200 answer.
    EXPECT_EQ(Answer("interstitial", "empty").Find("error")->Find("code")->AsInt(), 3);
    EXPECT_EQ(Answer("rewarded", "broken").Find("error")->Find("message")->AsString(), "Down.");
    EXPECT_TRUE(Answer("rewarded", "silent").Find("hang")->AsBool());
    const JsonValue stingy = Answer("rewarded", "stingy");
    // An explicit null wins over the default: the defaults pay 1500 micros, yet this unit pays
    // nothing. Leaving the key out would have kept the default.
    EXPECT_TRUE(stingy.Find("reward")->IsNull());
    EXPECT_TRUE(stingy.Find("paid")->IsNull());
    EXPECT_DOUBLE_EQ(stingy.Find("latency_seconds")->AsDouble(), 1.0) << "the rest comes from the defaults";
    const JsonValue other = Answer("banner", "local/banner-common");
    EXPECT_EQ(other.Find("paid")->Find("micros")->AsInt(), 1500);
    EXPECT_EQ(other.Find("paid")->Find("currency")->AsString(), "EUR");
}

TEST_F(AdsServiceFixture, ALoadBodyItCannotReadIsRefused)
{
    // One flaw per body: no JSON, no object, an unknown format, an empty unit, a missing unit and
    // a missing format.
    for (const char* body : {"not json", "[]", R"({"format":"video","ad_unit_id":"a"})", R"({"format":"banner","ad_unit_id":""})",
                             R"({"format":"banner"})", R"({"ad_unit_id":"a"})"})
        EXPECT_EQ(LoadOf(body).status, 400) << body;
}

TEST_F(AdsServiceFixture, AnUnreadableSectionIsOneErrorLineAndTheDefaultsAreServed)
{
    // One bad entry discards the whole section, including its valid part. If the fill of 0 still
    // counted, the first load below would be refused.
    Script(R"({"defaults": {"fill": 0}, "local/rewarded-common": {"latency_seconds": "soon"}})");
    EXPECT_EQ(Answer("interstitial", "local/interstitial-first").Find("error"), nullptr) << "the built-in defaults fill";
    EXPECT_EQ(Answer("rewarded", "local/rewarded-common").Find("error"), nullptr);
    // Two loads were answered from the same broken file, but it is reported once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("local/rewarded-common"), std::string::npos) << lines[0];

    for (const char* section : {R"("everything")", R"({"defaults": {"fill": 2}})", R"({"x": {"reward": {"type": 1}}})",
                                R"({"x": {"hang": "yes"}})", R"({"initialize_seconds": -1})"}) {
        // Cleared for each section, so the count of one shows that every newly written text is
        // reported again.
        lines.clear();
        Script(section);
        EXPECT_EQ(Answer("banner", "x").Find("error"), nullptr) << section;
        EXPECT_EQ(lines.size(), 1u) << section;
    }
}
}  // namespace
