/*
 * Drives the remote config template service without a socket: a real file in a temporary folder is
 * the input and a direct call stands in for the HTTP request. Each test goes through Write, which
 * replaces the file and moves its time stamp forward, and then Get, whose answer shows what the
 * service made of the edit. Lines the service logs land in a vector, so a test can check both the
 * answer and how often a problem was reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "RemoteConfigTemplateService.h"
#include "platform/files.h"
#include "platform/remote_config.h"
#include "platform/support/temp_folder.h"

namespace {
struct TemplateFile : ::testing::Test {
    TemplateFile() : service(path, [this](const std::string& line) { logged.push_back(line); }) {}

    // The stamp runs ahead of the clock by the number of edits, now + 1 s for the first write and
    // now + 2 s for the second, so two writes in quick succession still differ.
    void Write(const std::string& text)
    {
        ASSERT_TRUE(Files::WriteAllText(path, text));
        // Another size or a later stamp marks the edit even on file systems with coarse time stamps.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++edits));
    }
    // An empty ifNoneMatch leaves the header out altogether instead of sending an empty one.
    ServiceResponse Get(const std::string& ifNoneMatch = {})
    {
        ServiceRequest request{"GET", std::string(kRemoteConfigServicePath), {}, {}};
        if (!ifNoneMatch.empty()) request.headers["if-none-match"] = ifNoneMatch;
        return service.Get(request);
    }
    static std::string Header(const ServiceResponse& response, const std::string& name)
    {
        for (const auto& [key, value] : response.headers)
            if (key == name) return value;
        return {};
    }

    TempFolder folder;
    std::string path = folder / "template.json";
    std::vector<std::string> logged;
    // Must stay below path and logged: members are built in declaration order, and the constructor
    // hands path to the service.
    RemoteConfigTemplateService service;
    int edits = 0;
};
}  // namespace

TEST_F(TemplateFile, ServesTheTemplateWithItsTagAndVersion)
{
    Write(R"({"version": 7, "parameters": {"remote_config_version": 12, "in_beta": true}})");
    const ServiceResponse response = Get();
    EXPECT_EQ(response.status, 200);
    const RemoteConfigTemplateParse served = ParseRemoteConfigTemplate(response.body);
    ASSERT_TRUE(served.value) << response.body;
    EXPECT_EQ(served.value->version, 7);
    EXPECT_EQ(served.value->parameters.at("remote_config_version"), "12");
    EXPECT_EQ(Header(response, "ETag"), RemoteConfigEtag(response.body));
    EXPECT_EQ(Header(response, "X-Template-Version"), "7");

    const ServiceResponse unchanged = Get(Header(response, "ETag"));
    EXPECT_EQ(unchanged.status, 304);
    EXPECT_TRUE(unchanged.body.empty());
    // A tag that does not match the current body gets the full answer again, not a 304.
    EXPECT_EQ(Get("\"someone-else\"").status, 200);
}

TEST_F(TemplateFile, AnEditIsServedAtOnceAndABrokenOneKeepsTheLastGoodTemplate)
{
    Write(R"({"version": 1, "parameters": {"currency_reward": 150}})");
    const std::string first = Header(Get(), "ETag");
    Write(R"({"version": 2, "parameters": {"currency_reward": 300}})");
    const ServiceResponse edited = Get(first);
    EXPECT_EQ(edited.status, 200);
    EXPECT_NE(Header(edited, "ETag"), first);

    Write(R"({"version": 3, "parameters": )");
    const ServiceResponse afterBreak = Get();
    EXPECT_EQ(afterBreak.status, 200);
    EXPECT_EQ(afterBreak.body, edited.body);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("last good template stays served"), std::string::npos) << logged[0];
    // The broken file is untouched since the last request, so this second look at it must add no
    // log line.
    Get();
    EXPECT_EQ(logged.size(), 1u) << "one line per broken edit, not per request";
}

TEST_F(TemplateFile, WithoutAnyGoodTemplateTheServiceIsUnavailable)
{
    // Nothing has been written yet, so this is the missing file; the next case is valid JSON of
    // the wrong shape.
    EXPECT_EQ(Get().status, 503);
    Write("[]");
    EXPECT_EQ(Get().status, 503);
    Write(R"({"version": 1, "parameters": {}})");
    EXPECT_EQ(Get().status, 200);
}
