// The services app's country endpoints, shaped by the settings' "country" section, and the analytics collector
// that appends posted lines to the data folder's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AnalyticsCollectorService.h"
#include "CountryService.h"
#include "ServicesSettings.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/support/temp_folder.h"

namespace {
// Calls the country and analytics services directly with hand-built requests, with no server
// between. The country test keeps one settings object and one service throughout: it asks first
// while the settings path has no file, then writes one and asks again. The analytics test posts
// several bodies towards one file and reads it back at the end, so a refused post is judged by
// what it left behind as well as by its status.
ServiceRequest CountryGet(std::string path, std::string query = {})
{
    return {.method = "GET", .path = std::move(path), .headers = {}, .body = {}, .query = std::move(query)};
}

// Dereferences the parse result unchecked, so it suits only bodies that must be JSON; the shaped
// "not json" body below is compared as text instead.
JsonValue CountryBody(const ServiceResponse& response) { return *JsonValue::Parse(response.body).value; }
}  // namespace

TEST(CountryService, DefaultAnswersOfBothEndpointsAndTheirShapesFromTheSettings)
{
    TempFolder folder;
    // Nothing has been written at this path yet, so the first answers are the built-in defaults.
    const std::string path = folder / "settings.json";
    const ServicesSettings settings(path);
    const CountryService country(settings);

    const ServiceResponse json = country.Json(CountryGet("/json/", "key=abc"));
    EXPECT_EQ(json.status, 200);
    EXPECT_EQ(CountryBody(json).Find("country")->AsString(), "United States");
    EXPECT_EQ(CountryBody(json).Find("countryCode")->AsString(), "US");
    EXPECT_EQ(country.Json(CountryGet("/json/")).status, 403) << "endpoint 0 takes a key";
    const ServiceResponse me = country.Me(CountryGet("/me.json"));
    EXPECT_EQ(CountryBody(me).Find("ip")->Find("country")->AsString(), "United States");
    EXPECT_EQ(CountryBody(me).Find("country_code")->AsString(), "US");

    // Written after the settings and the service were built: the calls below must take up the new
    // file without either being made again.
    ASSERT_TRUE(Files::WriteAllText(path, R"({"country": {"country": "Spain", "countryCode": "ES",
        "json": {"status": 403}, "me": {"body": "not json", "hang_seconds": 12}}})"));
    // The key is given this time, so the 403 comes from the settings and not from the missing key.
    EXPECT_EQ(country.Json(CountryGet("/json/", "key=abc")).status, 403);
    const ServiceResponse shaped = country.Me(CountryGet("/me.json"));
    EXPECT_EQ(shaped.body, "not json");
    ASSERT_NE(shaped.stream, nullptr) << "a hanging endpoint holds its body back";
    std::string out;
    // Asked at once, long before the 12 seconds are over, the stream neither closes nor hands out
    // a byte.
    EXPECT_FALSE(shaped.stream->Next(ResponseStream::Clock::now(), 1024, out).close);
    EXPECT_TRUE(out.empty());
}

TEST(AnalyticsCollectorService, PostedLinesAreAppendedAndABodyWithAStrayLineIsRefusedWhole)
{
    TempFolder folder;
    AnalyticsCollectorService collector(folder.path());
    const auto post = [&](std::string body) {
        return collector.Append({.method = "POST", .path = "/analytics/app", .headers = {}, .body = std::move(body)},
                                "analytics_app.jsonl");
    };
    EXPECT_EQ(post("{\"kind\":\"event\",\"event\":\"a\"}\n{\"kind\":\"event\",\"event\":\"b\"}\n").status, 200);
    // The first line would be accepted by itself; its absence from the file below shows that
    // nothing of a refused body is written.
    EXPECT_EQ(post("{\"kind\":\"event\"}\nnot json\n").status, 400);
    EXPECT_EQ(post("[1,2]\n").status, 400) << "only objects";
    // The last line of a body counts even without a newline after it.
    EXPECT_EQ(post("{\"kind\":\"event\",\"event\":\"c\"}").status, 200);
    std::ifstream file(folder / "analytics_app.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"kind":"event","event":"a"})", R"({"kind":"event","event":"b"})",
                                               R"({"kind":"event","event":"c"})"}));

    // With an empty folder path there is nowhere to append, so even a valid object is answered
    // with 503.
    AnalyticsCollectorService withoutFolder("");
    EXPECT_EQ(withoutFolder.Append({.method = "POST", .path = "/analytics/app", .headers = {}, .body = "{}"},
                                   "analytics_app.jsonl").status, 503);
}
