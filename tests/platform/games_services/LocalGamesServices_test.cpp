#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/games_services.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/support/temp_folder.h"

namespace {

using Scores = std::vector<std::int64_t>;

struct ServicesFixture {
    TempFolder folder;
    MainThreadQueue mainThread;
    Logger log;
    std::unique_ptr<LocalGamesServices> services = Open();

    std::unique_ptr<LocalGamesServices> Open() { return MakeLocalGamesServices(mainThread, log, folder.path()); }
    std::string BoardsFile() const { return folder / "leaderboards.json"; }
};

TEST(LocalGamesServices, ScoresAreKeptPerBoardAcrossARestart)
{
    ServicesFixture fixture;
    fixture.services->ReportScore("torvane_trial_1", 42500);
    fixture.services->ReportScore("torvane_radar_1", 75);
    fixture.services->ReportScore("torvane_trial_1", 41000);
    const std::int64_t beyond32Bits = 5'000'000'000;
    fixture.services->ReportScore("torvane_radar_1", beyond32Bits);

    const std::unique_ptr<LocalGamesServices> restarted = fixture.Open();
    EXPECT_EQ(restarted->Scores("torvane_trial_1"), (Scores{42500, 41000}));
    EXPECT_EQ(restarted->Scores("torvane_radar_1"), (Scores{75, beyond32Bits}));
    EXPECT_EQ(restarted->Scores("torvane_crashable_1"), Scores{});
}

TEST(LocalGamesServices, CompletionArrivesAtTheNextDrainAndAnEmptyBoardIsRefused)
{
    ServicesFixture fixture;
    std::vector<bool> answers;
    fixture.services->ReportScore("torvane_trial_1", 1, [&answers](bool ok) { answers.push_back(ok); });
    fixture.services->ReportScore("", 2, [&answers](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    fixture.mainThread.Drain();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(fixture.services->Scores(""), Scores{});
}

TEST(LocalGamesServices, ShowingBoardsIsLogged)
{
    ServicesFixture fixture;
    fixture.services->ShowLeaderboard("torvane_radar_2");
    fixture.services->ShowAllLeaderboards();
    EXPECT_TRUE(fixture.log.Contains("Leaderboard shown torvane_radar_2"));
    EXPECT_TRUE(fixture.log.Contains("All leaderboards shown"));
}

TEST(LocalGamesServices, AnUnreadableFileIsKeptAsideAndTheBoardsStartEmpty)
{
    ServicesFixture fixture;
    ASSERT_TRUE(Files::WriteAllText(fixture.BoardsFile(), "{\"torvane_trial_1\": [1, 2"));
    const std::unique_ptr<LocalGamesServices> reopened = fixture.Open();
    EXPECT_EQ(reopened->Scores("torvane_trial_1"), Scores{});
    EXPECT_TRUE(fixture.log.Contains("cannot be read"));
    const FileListing files = Files::ListFiles(fixture.folder.path());
    ASSERT_EQ(files.value.size(), 1u);
    EXPECT_NE(files.value[0].find(".corrupt-"), std::string::npos);

    reopened->ReportScore("torvane_trial_1", 7);
    EXPECT_EQ(fixture.Open()->Scores("torvane_trial_1"), Scores{7});
}

// Who signs in is the accounts file's to say: without it the one local account does; a scripted refusal carries
// its reason; an unreadable file refuses every sign-in rather than let a scripted failure pass.
TEST(LocalGamesServices, SignInFollowsTheAccountsFile)
{
    struct Case {
        const char* accounts;   // nullptr: no file
        bool success;
        std::string user;
        std::string message;
        bool pcEdition;
    };
    const Case cases[] = {
        {nullptr, true, "local_player", "", false},
        {R"({"account": "ana", "features": ["pc_edition"]})", true, "ana", "", true},
        {R"({"signIn": false, "message": "no network"})", false, "", "no network", false},
        {"{\"signIn\": tr", false, "", "unreadable accounts", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accounts ? c.accounts : "no file");
        ServicesFixture fixture;
        if (c.accounts) ASSERT_TRUE(Files::WriteAllText(fixture.folder / "games_services.json", c.accounts));
        const std::unique_ptr<LocalGamesServices> services = fixture.Open();
        EXPECT_FALSE(services->IsAuthenticated());
        std::vector<std::pair<bool, std::string>> answers;
        services->Authenticate([&answers](bool ok, const std::string& message) { answers.emplace_back(ok, message); });
        EXPECT_TRUE(answers.empty()) << "never inside the call";
        fixture.mainThread.Drain();
        EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{c.success, c.message}}));
        EXPECT_EQ(services->IsAuthenticated(), c.success);
        EXPECT_EQ(services->LocalUserId(), c.user);
        EXPECT_EQ(services->HasSystemFeature("pc_edition"), c.pcEdition);
    }
}

}  // namespace
