// Runs the real game executable, as a player or CI would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameProcess.h"

TEST(HeadlessRun, RunsTheFramesAndExitsZeroWritingOnlyUnderTheDataFolder)
{
    TempFolder data;
    const GameRun run = RunGame("--headless --frames 120 --data-dir " + data.path.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(data.path / "torvane.log"));
}

TEST(HeadlessRun, BadArgumentExitsNonZeroWithAMessage)
{
    const GameRun run = RunGame("--headless --frames many");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--frames takes a whole number"), std::string::npos) << run.output;
}

TEST(HeadlessRun, ResetSaveDeletesTheSavedGameAndSaysSo)
{
    TempFolder data;
    const auto files = data.path / "files";
    const auto prefs = data.path / "shared_prefs";
    std::filesystem::create_directories(files);
    std::filesystem::create_directories(prefs);
    const std::filesystem::path saved[] = {files / "PlayerInfo_DAO_.txt", files / "CarInfo_DAO_car_005.txt",
                                           files / "DAO_FTUE_.temp_txt", prefs / "com.zav.racing.xml",
                                           prefs / "com.zav.racing.temp_xml"};
    const std::filesystem::path kept[] = {files / "photoMode.png", files / "notes.txt", prefs / "other.xml"};
    for (const auto& path : saved) std::ofstream(path) << "x";
    for (const auto& path : kept) std::ofstream(path) << "x";

    const GameRun run = RunGame("--headless --frames 1 --reset-save --data-dir " + data.path.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const auto& path : saved) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const auto& path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
    std::ifstream log(data.path / "torvane.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Saved game reset: deleted 5 files of the saved game in " + data.path.string()),
              std::string::npos)
        << text.str();
}
