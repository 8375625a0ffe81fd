// The games-service settings file: what it may change, and that a bad file changes nothing at all.
#include "playerdata/social/GamesServiceSettings.h"

#include <gtest/gtest.h>

#include "frame/FirebaseCloudMessaging.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/support/temp_folder.h"
#include "playerdata/cloud/AbstractCloudController.h"
#include "playerdata/social/ManagerLeaderboard.h"

namespace {

// The settings a test changes, put back when it ends.
struct GamesServiceStatics {
    // These are process-wide statics, copied when the guard is built, so it must be declared
    // before anything applies new settings.
    std::string trial1 = ManagerLeaderboard::LEADERBOARDID_TRIAL_1;
    std::string crashable4 = ManagerLeaderboard::LEADERBOARDID_CRASHABLE_4;
    std::string savedGame = AbstractCloudController::savedGameName;
    std::string sender = FirebaseCloudMessaging::senderId;
    // Runs on an early return from a failed assertion too, so one failing case cannot leak its
    // settings into the next.
    ~GamesServiceStatics()
    {
        ManagerLeaderboard::LEADERBOARDID_TRIAL_1 = trial1;
        ManagerLeaderboard::LEADERBOARDID_CRASHABLE_4 = crashable4;
        AbstractCloudController::savedGameName = savedGame;
        FirebaseCloudMessaging::senderId = sender;
    }
};

TEST(GamesServiceSettings, AGoodFileSetsWhatItNamesAndABadOneChangesNothing)
{
    struct Case {
        const char* name;
        // A null pointer means that no file is written, which is different from a file with bad
        // content.
        const char* text;   // none: no file
        // Whether Read is expected to log a problem. A missing file is not one: the defaults
        // simply stay.
        bool error;
        const char* trial1;
        const char* savedGame;
        const char* sender;
    };
    // Several bad cases also hold a valid entry. The unknown board comes with a good
    // LEADERBOARDID_TRIAL_1 of "t1", yet the default is expected, which shows that one bad entry
    // discards the whole file.
    const Case cases[] = {
        {"no file", nullptr, false, "torvane_trial_1", "", "torvane-services"},
        {"names some", R"({"leaderboards": {"LEADERBOARDID_TRIAL_1": "t1"}, "savedGameName": "save_x", "pushSenderId": "me"})",
         false, "t1", "save_x", "me"},
        {"an unknown board", R"({"leaderboards": {"LEADERBOARDID_TRIAL_1": "t1", "LEADERBOARDID_TRIAL_9": "t9"}})", true,
         "torvane_trial_1", "", "torvane-services"},
        {"a path for a name", R"({"leaderboards": {"LEADERBOARDID_TRIAL_1": "t1"}, "savedGameName": "../elsewhere"})", true,
         "torvane_trial_1", "", "torvane-services"},
        {"a board id that is no text", R"({"leaderboards": {"LEADERBOARDID_TRIAL_1": 7}})", true, "torvane_trial_1", "", "torvane-services"},
        {"not JSON", "{\"savedGameName\": ", true, "torvane_trial_1", "", "torvane-services"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so each case starts from the defaults.
        GamesServiceStatics restore;
        TempFolder folder;
        const std::string path = Files::Combine(folder.path(), "GamesServiceSettings.json");
        if (c.text) ASSERT_TRUE(Files::WriteAllText(path, c.text));
        Logger log;
        // Apply runs even after a failed read, so what Read returns for a bad file must change
        // nothing when applied.
        GamesServiceSettings::Read(path, log).Apply();
        EXPECT_EQ(log.Contains("Games-service settings"), c.error);
        EXPECT_EQ(ManagerLeaderboard::LEADERBOARDID_TRIAL_1, c.trial1);
        // No case names this board, so it must keep its default even when the file sets another
        // one.
        EXPECT_EQ(ManagerLeaderboard::LEADERBOARDID_CRASHABLE_4, "torvane_crashable_4");
        EXPECT_EQ(AbstractCloudController::savedGameName, c.savedGame);
        EXPECT_EQ(FirebaseCloudMessaging::senderId, c.sender);
    }
}

// The shipped file reads cleanly and holds the built-in defaults.
TEST(GamesServiceSettings, TheShippedFileHoldsTheDefaults)
{
    // Besides restoring, the guard's copies serve below as the expected built-in values.
    GamesServiceStatics restore;
    Logger log;
    const GamesServiceSettings shipped = GamesServiceSettings::Read(Files::Combine(TORVANE_ASSETS_DIR, GamesServiceSettings::kAssetPath), log);
    EXPECT_FALSE(log.Contains("Games-service settings"));
    EXPECT_EQ(shipped.leaderboards.size(), 12u);
    // The statics are compared after this call, so a shipped id that differs from its built-in
    // value would show up as a mismatch.
    shipped.Apply();
    EXPECT_EQ(ManagerLeaderboard::LEADERBOARDID_TRIAL_1, restore.trial1);
    EXPECT_EQ(ManagerLeaderboard::LEADERBOARDID_CRASHABLE_4, restore.crashable4);
    EXPECT_EQ(AbstractCloudController::savedGameName, "") << "the application identifier's name";
    EXPECT_EQ(FirebaseCloudMessaging::senderId, kDefaultPushSenderId);
}

}  // namespace
