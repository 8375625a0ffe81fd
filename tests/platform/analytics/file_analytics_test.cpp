/*
 * Logs three events through the file analytics service, then reads the file back and parses each
 * line as JSON to check names and parameters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/json.h"
#include "platform/support/temp_folder.h"

// One JSON object a line, with the event's name and its parameters; quotes and line breaks stay inside the line.
TEST(FileAnalytics, EachEventIsOneJsonLineWithItsNameAndParameters)
{
    TempFolder folder;
    const std::string path = folder / kAppAnalyticsFileName;
    {
        // The inner scope destroys the service before the file is read.
        const auto service = MakeFileAnalyticsService(path);
        service->LogEvent("garage_access", {{"garage_id", "main_menu"}});
        service->LogEvent("pop_up_clicked", {{"pop_up_id", "a \"quoted\"\nline"}});
        service->LogEvent("start_app_data_collect", {});
    }
    std::ifstream file(path);
    std::vector<JsonValue> lines;
    // getline splits at raw line breaks, so an unescaped one in pop_up_id would break the count of
    // three.
    for (std::string line; std::getline(file, line);) lines.push_back(*JsonValue::Parse(line).value);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Find("name")->AsString(), "garage_access");
    EXPECT_EQ(lines[0].Find("parameters")->Find("garage_id")->AsString(), "main_menu");
    EXPECT_EQ(lines[1].Find("parameters")->Find("pop_up_id")->AsString(), "a \"quoted\"\nline");
    // An event without parameters still writes an empty object.
    EXPECT_EQ(lines[2].Find("parameters")->type(), JsonValue::Type::Object);
}
