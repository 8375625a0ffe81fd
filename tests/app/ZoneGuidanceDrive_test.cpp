// The zone guidance in the real executable: a new player's Traffic drive down the avenue reaches the airport
// border's beacon and the save records the airport visited; a Free drive has no guidance and records nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameProcess.h"
#include "SavedFiles.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
constexpr int kAirportBit = 4;

int SavedZonesMask(const TempFolder& data)
{
    const auto player = ReadSaved<PlayerInfo_DAO>(data.path / "files" / "PlayerInfo_DAO_.txt");
    return player ? player->zonesVisitedMask() : -1;
}

std::string DriveScript(bool throughTheMenu)
{
    std::string script = "15 tap CoppaAcceptButton\n";
    if (throughTheMenu) script += "20 tap GameModesButton\n23 tap TrafficModeButton\n";
    return script + "35 hold W 40\n80 tap PauseButton\n84 tap GoToGameButton\n90 quit\n";
}
}  // namespace

TEST(ZoneGuidanceDrive, ATrafficDriveDownTheAvenueVisitsTheAirportAndAFreeDriveVisitsNothing)
{
    struct Case {
        const char* name;
        std::string arguments;
        bool throughTheMenu;
        int mask;
    };
    const Case cases[] = {
        {"traffic from the game modes", "", true, kAirportBit},
        {"free drive", " --drive Free", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        std::ofstream(data.path / "drive.script") << DriveScript(c.throughTheMenu);
        const GameRun run = RunGame("--headless --seconds 94 --data-dir " + data.path.string() + c.arguments +
                                    " --script " + (data.path / "drive.script").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(SavedZonesMask(data), c.mask);
    }
}
