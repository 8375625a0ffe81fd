/*
 * Checks that the settings object hands out sections of a JSON file by name and follows changes to
 * that file without being opened again. The fixture gives each test its own folder, writes
 * successive versions of the file and collects the log lines. Tests open the settings once, then
 * alternate Write and Section, because it is the Section call that shows whether a change was
 * noticed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServicesSettings.h"
#include "platform/files.h"

namespace {
struct ServicesSettingsFile {
    // The test's name keeps tests that run at the same time out of each other's folder, which the
    // destructor deletes with all it holds.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("services_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path = (folder / "settings.json").string();
    std::vector<std::string> logged;
    ServicesSettingsFile() { std::filesystem::create_directories(folder); }
    ~ServicesSettingsFile() { std::filesystem::remove_all(folder); }
    // The tests give each version another size, so a change shows even within one tick of the file clock.
    void Write(const std::string& text) { ASSERT_TRUE(Files::WriteAllText(path, text)); }
    ServicesSettings Open()
    {
        // The log callback holds this fixture's address, so the fixture must outlive the settings
        // and stay where it is.
        return ServicesSettings(path, [this](const std::string& line) { logged.push_back(line); });
    }
};
}  // namespace

TEST(ServicesSettings, SectionsByNameAndReadAgainWhenTheFileChanges)
{
    ServicesSettingsFile file;
    file.Write(R"({"packs":{"hd_assets":{"rate_mb_s":2}},"analytics":{"drop":true}})");
    const ServicesSettings settings = file.Open();
    EXPECT_EQ(settings.Section("packs").Find("hd_assets")->Find("rate_mb_s")->AsInt(), 2);
    EXPECT_TRUE(settings.Section("analytics").Find("drop")->AsBool());
    // A section the file does not have is a null value, not an error, and adds no log line.
    EXPECT_TRUE(settings.Section("time").IsNull());

    file.Write(R"({"packs":{"hd_assets":{"rate_mb_s":40, "status":503}}})");
    EXPECT_EQ(settings.Section("packs").Find("hd_assets")->Find("rate_mb_s")->AsInt(), 40);
    EXPECT_TRUE(settings.Section("analytics").IsNull());
    EXPECT_TRUE(file.logged.empty());
}

TEST(ServicesSettings, ABrokenOrMissingFileGivesEmptySectionsAndOneLogLinePerChange)
{
    ServicesSettingsFile file;
    const ServicesSettings settings = file.Open();
    EXPECT_TRUE(settings.Section("packs").IsNull());
    file.Write(R"({"packs": )");
    EXPECT_TRUE(settings.Section("packs").IsNull());
    EXPECT_TRUE(settings.Section("packs").IsNull());
    file.Write(R"([1, 2, 3])");
    EXPECT_TRUE(settings.Section("packs").IsNull());
    // Four reads but three lines: the missing file, the cut-off JSON, whose second read adds
    // nothing, and the array. So logged[1] belongs to the cut-off text and logged[2] to the array.
    ASSERT_EQ(file.logged.size(), 3u);
    EXPECT_NE(file.logged[1].find("not JSON"), std::string::npos);
    EXPECT_NE(file.logged[2].find("not a JSON object"), std::string::npos);
    file.Write(R"({"packs":{}})");
    EXPECT_EQ(settings.Section("packs").type(), JsonValue::Type::Object);

    EXPECT_TRUE(ServicesSettings().Section("packs").IsNull());   // no --settings at all
}
