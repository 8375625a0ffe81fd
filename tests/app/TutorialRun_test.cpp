// A new player's first drives in the real executable: a Traffic drive started from the game modes heads down
// the avenue through the airport border, so the guidance records the airport, the border's cinematic shows its
// screen, the tutorial's pack template loads and the tutorial stays pending; the same drive in Free mode plays
// the cinematic too but records no zone. The pause's way back to the drive saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "SavedFiles.h"
#include "playerdata/DAO_FTUE.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
struct Drive {
    const char* name;
    const char* arguments;
    const char* script;
    int zonesVisitedMask;
};

bool Holds(const std::vector<std::string>& texts, const std::string& part)
{
    return std::any_of(texts.begin(), texts.end(), [&part](const std::string& text) {
        return text.find(part) != std::string::npos;
    });
}
}  // namespace

TEST(TutorialRun, ATrafficDriveThroughTheAirportBorderRecordsItAndAFreeDriveRecordsNothing)
{
    // The drives' timeline is laid out on the Medium profile: headless, the game has no graphics device to rate,
    // so it is rated SD and the graphics profiles stop at Medium.
    const Drive drives[] = {
        {"Traffic from the game modes", "",
         "4 tap CoppaAcceptButton\n10 tap GameModesButton\n14 tap TrafficModeButton\n16 hold W 40\n"
         "70 tap PauseButton\n73 tap GoToGameButton\n90 quit\n",
         4},
        {"Free", "--drive Free ",
         "4 tap CoppaAcceptButton\n20 hold W 40\n70 tap PauseButton\n73 tap GoToGameButton\n90 quit\n", 0},
    };
    for (const Drive& drive : drives) {
        SCOPED_TRACE(drive.name);
        TempFolder data;
        std::ofstream(data.path / "drive.script") << drive.script;
        const GameRun run = RunGame("--headless --seconds 94 " + std::string(drive.arguments) + "--data-dir " +
                                    data.path.string() + " --script " + (data.path / "drive.script").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[Error] Script"), std::string::npos) << run.output;

        const auto tutorial = ReadSaved<DAO_FTUE>(data.path / "files" / "DAO_FTUE_.txt");
        ASSERT_TRUE(tutorial);
        EXPECT_TRUE(tutorial->ftueStarted());
        EXPECT_EQ(tutorial->rawProgres3(), 0.0f);
        const auto player = ReadSaved<PlayerInfo_DAO>(data.path / "files" / "PlayerInfo_DAO_.txt");
        ASSERT_TRUE(player);
        EXPECT_EQ(player->zonesVisitedMask(), drive.zonesVisitedMask);

        const std::vector<std::string> reports = CrashReportTexts(data.path);
        EXPECT_TRUE(Holds(reports, "ShowScreen CinematicCanvas")) << "the border's cinematic plays in every mode";
        EXPECT_FALSE(Holds(reports, "BundleObject has failed to load"));
        EXPECT_EQ(run.output.find("BundleObject has failed to load"), std::string::npos);
    }
}

// The same arguments and script give the same game, however busy the machine: two Traffic drives down the
// avenue, among the traffic the random numbers place, end with the same distance saved.
TEST(HeadlessRun, TwoTrafficDrivesWithTheSameScriptAreTheSameDrive)
{
    std::vector<float> meters;
    for (int attempt = 0; attempt < 2; ++attempt) {
        TempFolder data;
        std::ofstream(data.path / "drive.script") << "5 tap CoppaAcceptButton\n8 hold W 22\n31 tap PauseButton\n"
                                                      "34 tap GoToGameButton\n36 quit\n";
        const GameRun run = RunGame("--headless --seconds 38 --drive Traffic --data-dir " + data.path.string() +
                                    " --script " + (data.path / "drive.script").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto player = ReadSaved<PlayerInfo_DAO>(data.path / "files" / "PlayerInfo_DAO_.txt");
        ASSERT_TRUE(player);
        meters.push_back(player->totalMetersDriven());
    }
    EXPECT_GT(meters[0], 100.0f);
    EXPECT_EQ(meters[0], meters[1]);
}
