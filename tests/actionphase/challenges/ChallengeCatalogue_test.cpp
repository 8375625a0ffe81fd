// The challenge catalogue: lookups, completions held over a pause, the configuration rows each entry is given
// (with the local default row standing in for a missing or unsound remote value), the old version's best
// scores, and the ring of the Checkpoint mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "playerdata/SaveGameRun.h"
#include "actionphase/challenges/Challenge.h"
#include "actionphase/challenges/ChallengeEntryPointTrigger.h"
#include "actionphase/challenges/Checkpoint.h"
#include "actionphase/challenges/CheckpointController.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ChallengeInfo_Persistent.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "frame/Conversor.h"
#include "platform/games_services.h"
#include "playerdata/social/ManagerLeaderboard.h"
#include "playerdata/social/AbstractSocialController.h"
#include "playerdata/social/ManagerSocial.h"

namespace {

using Row = ABTest_challenges::ChallengeData;

// Builds one configuration set from plain rows. The rows go in before Initialize is called, so
// that it has them to work on.
std::shared_ptr<RemoteData> ConfigurationOf(std::vector<Row> rows, Logger& log)
{
    auto data = std::make_shared<RemoteData>();
    data->abtest_challenges.challenges = std::move(rows);
    data->abtest_challenges.Initialize(log);
    return data;
}

// Starts the save system first, then the configuration and the catalogue, since the catalogue
// joins its entries to records of the one and rows of the other. The two pointers refer to objects
// spawned in the harness inside save, so they are good only as long as save lives.
struct CatalogueRun {
    explicit CatalogueRun(const std::string& dir) : save(dir)
    {
        save.Start();
        config = &save.harness.Spawn<RemoteConfig>();
        catalogue = &save.harness.Spawn<ManagerChallengeData>();
    }
    // Fills in the type and the id alone. The row and the record are joined to the entry later, by
    // the catalogue's Initialize.
    ChallengeInfo_Radar Radar(ChallengeID id)
    {
        ChallengeInfo_Radar entry;
        entry.challengeType = ChallengeType::radar;
        entry.challengeID = id;
        return entry;
    }

    SaveGameRun save;
    RemoteConfig* config = nullptr;
    ManagerChallengeData* catalogue = nullptr;
};

// Deletes whatever an earlier run left under this name before creating the directory, so that no
// old record is loaded. Each test passes a name of its own, which keeps their records apart.
std::string FreshDir(const char* name)
{
    const std::string dir = (std::filesystem::temp_directory_path() / "torvane_catalogue" / name).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(ManagerChallengeData, AnEmptyCatalogueAnswersEveryIdWithNull)
{
    CatalogueRun run(FreshDir("empty"));
    // The catalogue was given no entries and was not initialised, so every id from 0 to 12 is
    // unknown. The answer is null, and callers have to check for it.
    for (int id = 0; id <= 12; ++id) EXPECT_EQ(run.catalogue->GetChallengeByID(static_cast<ChallengeID>(id)), nullptr);
    EXPECT_TRUE(run.catalogue->GetChallengeListByType(ChallengeType::none).empty());
}

TEST(ManagerChallengeData, CompletionsDuringAPauseRaiseOnlyTheLaterOneAfterIt)
{
    CatalogueRun run(FreshDir("pause"));
    std::vector<ChallengeID> raised;
    run.catalogue->ChallengeCompleted.Add(EventKey::Explicit(&raised), [&](ChallengeID id) { raised.push_back(id); });
    run.catalogue->ApplicationPause();
    // Of two completions during the pause the later replaces the earlier: radar_1 is dropped, and
    // trial_3 is the single event raised after the resume.
    run.catalogue->NotifyChallengeCompleted(ChallengeID::radar_1);
    run.catalogue->NotifyChallengeCompleted(ChallengeID::trial_3);
    run.save.harness.frames(2);
    EXPECT_TRUE(raised.empty());
    run.catalogue->ApplicationResume();
    run.save.harness.frames(2);
    EXPECT_EQ(raised, std::vector<ChallengeID>{ChallengeID::trial_3});
}

TEST(ManagerChallengeData, StartUpJoinsEntriesToRowsAndRecordsAndReportsReadyOnTheNextFrame)
{
    CatalogueRun run(FreshDir("startup"));
    Logger& log = run.save.harness->log();
    // In these rows the third value is the hard currency reward and the fourth the soft one, so
    // the local radar_1 gives 5 and 1800.
    run.config->localData = ConfigurationOf({{"radar_1", "car_000", 5, 1800, 0, 0}, {"radar_2", "car_006", 8, 2600, 0, 0},
                                             {"trial_2", "car_000", 3, 900, 0, 0}},
                                            log);
    // The fetched set lost trial_2, sends a negative radar_1 reward and has no row of radar_3 in either set.
    run.config->inGameData = ConfigurationOf({{"radar_1", "car_000", 7, -5, 0, 0}, {"radar_2", "car_006", 8, 1000000, 0, 0}},
                                             log);
    run.catalogue->ChallengeRadarInfoList = {run.Radar(ChallengeID::radar_1), run.Radar(ChallengeID::radar_2),
                                             run.Radar(ChallengeID::radar_3)};
    ChallengeInfo_Trial trial;
    trial.challengeType = ChallengeType::trial;
    trial.challengeID = ChallengeID::trial_2;
    run.catalogue->ChallengeTrialInfoList = {trial};
    bool ready = false;
    // The callback does not run inside Initialize. It comes with the next frame, so a caller
    // cannot count on being ready when the call returns.
    run.catalogue->Initialize([&] { ready = true; });
    EXPECT_FALSE(ready);
    run.save.harness.frames(1);
    EXPECT_TRUE(ready);
    EXPECT_EQ(run.catalogue->pluginState(), PluginState::READY);

    ASSERT_EQ(run.catalogue->GetTotalNumOfChallenges(), 4);
    EXPECT_EQ(run.catalogue->ChallengeInfo[0].challengeID, ChallengeID::radar_1);   // radar before trial
    const ChallengeInfo* radar1 = run.catalogue->GetChallengeByID(ChallengeID::radar_1);
    ASSERT_TRUE(radar1->challenge);
    // The repair works value by value: the negative soft reward of -5 gives way to the local 1800,
    // while the fetched hard reward of 7 stays and is not replaced by the local 5.
    EXPECT_EQ(radar1->challenge->soft_currency_reward, 1800);
    EXPECT_EQ(radar1->challenge->hard_currency_reward, 7);
    // A reward of 1000000 counts as unsound too, so the local 2600 is used.
    EXPECT_EQ(run.catalogue->GetChallengeByID(ChallengeID::radar_2)->challenge->soft_currency_reward, 2600);
    const ChallengeInfo* trial2 = run.catalogue->GetChallengeByID(ChallengeID::trial_2);
    ASSERT_TRUE(trial2->challenge);
    // Here the whole row is missing from the fetched set, so the local one is taken.
    EXPECT_EQ(trial2->challenge->soft_currency_reward, 900);
    // An entry without a row stays in the catalogue and counts in the total of 4, but its
    // challenge is null and must be checked before use.
    EXPECT_EQ(run.catalogue->GetChallengeByID(ChallengeID::radar_3)->challenge, nullptr);
    // Every entry gets a record, even radar_3 without its row. A score of -1 marks a challenge not
    // yet played.
    for (const ChallengeInfo& entry : run.catalogue->ChallengeInfo) {
        ASSERT_NE(entry.challengePersistentData, nullptr);
        EXPECT_EQ(entry.challengePersistentData->score(), -1.0f);
        EXPECT_FALSE(entry.challengePersistentData->completed());
    }
    EXPECT_EQ(run.catalogue->GetNumOfChallengesCompleted(), 0);
}

TEST(ManagerChallengeData, TheOldVersionsBestIsImportedOnceAndRewrittenInTheCurrentFormat)
{
    CatalogueRun run(FreshDir("legacy"));
    // The old bests are stored before Initialize, which does the import. One is a float and the
    // other an int, and both come out as float scores.
    ZAV_ObscuredPrefs::SetFloat("chgBest_Radar__2Game_Radar_01", 88.5f, true);
    ZAV_ObscuredPrefs::SetInt("chgBest_Crashable__2Game_Crashable_02", 31, true);
    ZAV_ObscuredPrefs::_shouldLoad = 1;
    // The fifth value, 30, is the target that the imported destruction score is measured against.
    run.config->inGameData = ConfigurationOf({{"destruction_2", "car_000", 0, 100, 30, 0}}, run.save.harness->log());
    run.catalogue->ChallengeRadarInfoList = {run.Radar(ChallengeID::radar_1)};
    ChallengeInfo_Destruction crash;
    crash.challengeType = ChallengeType::destruction;
    crash.challengeID = ChallengeID::destruction_2;
    run.catalogue->ChallengeCrashableInfoList = {crash};
    run.catalogue->Initialize(nullptr);

    const ChallengeInfo_DAO* radar = run.catalogue->GetChallengeByID(ChallengeID::radar_1)->challengePersistentData;
    const ChallengeInfo_DAO* crashed = run.catalogue->GetChallengeByID(ChallengeID::destruction_2)->challengePersistentData;
    EXPECT_EQ(radar->score(), 88.5f);
    EXPECT_TRUE(radar->completed());
    EXPECT_EQ(crashed->score(), 31.0f);
    EXPECT_TRUE(crashed->completed());   // 31 reaches the target of 30
    // The import alone does not mark a record for writing. That waits until the save system
    // reports ready, raised by hand on the next line, and then both records turn dirty.
    EXPECT_FALSE(radar->dirty());
    ManagerSaveGame::Post_SaveGameSystemReady.Raise();
    EXPECT_TRUE(radar->dirty());
    EXPECT_TRUE(crashed->dirty());
}

TEST(CheckpointController, AfterTheLastGateOfARingComesGateOneNeverGateZero)
{
    EngineHarness harness;
    GameObject& ring = harness.engine().CreateGameObject("Ring");
    // The ring stays inactive while the gates are made and listed, so that the controller starts
    // with the full list and can open gate 0.
    ring.SetActive(false);
    CheckpointController& controller = ring.AddComponent<CheckpointController>();
    std::vector<GameObject*> gates;
    for (int i = 0; i < 5; ++i) {
        GameObject& gate = harness.engine().CreateGameObject("Gate", ring.transform());
        Checkpoint& checkpoint = gate.AddComponent<Checkpoint>();
        checkpoint.controller = controller;
        checkpoint.order = i;
        controller.checkpoints.emplace_back(checkpoint);
        gates.push_back(&gate);
    }
    ring.SetActive(true);
    const auto active = [&] {
        std::vector<bool> states;
        for (const GameObject* gate : gates) states.push_back(gate->activeSelf());
        return states;
    };
    EXPECT_EQ(active(), (std::vector<bool>{true, false, false, false, false}));
    // Passing a gate closes it and opens the next one, leaving the others alone. Gate 3 is passed
    // out of turn here, so gate 4 opens while gate 0 stays open.
    controller.PassCheckpoint(3);
    EXPECT_EQ(active(), (std::vector<bool>{true, false, false, false, true}));
    controller.PassCheckpoint(0);
    // Gate 4 is the last of five, so the next is gate 1, already opened by passing gate 0. A wrap
    // to gate 0 would show as true in the first place of the list.
    controller.PassCheckpoint(4);
    // The index holds the gate last passed, not the one that comes next.
    EXPECT_EQ(controller.currentIndex, 4);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false, false, false}));
}

namespace {
// A games service with the player already signed in.
class SignedIn : public GamesSignIn {
public:
    // Answers within the call itself, so signing in needs no frames.
    void Authenticate(std::function<void(bool, const std::string&)> done) override { done(true, ""); }
    bool IsAuthenticated() const override { return true; }
    std::string LocalUserId() const override { return "player"; }
    bool HasSystemFeature(const std::string&) const override { return false; }
};

// Keeps every reported score in the order it arrives and answers with success at once. The
// callback may be empty, so it is tested before the call.
class BoardsHeard : public GamesServices {
public:
    void ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)> done) override
    {
        sent.emplace_back(boardId, score);
        if (done) done(true);
    }
    void ShowLeaderboard(const std::string&) override {}
    void ShowAllLeaderboards() override {}
    std::vector<std::pair<std::string, std::int64_t>> sent;
};
}  // namespace

// A signed-in player's start sends every played best to its board at once: times in milliseconds, radar sums
// in the player's speed unit; unplayed challenges (-1) send nothing.
TEST(ManagerChallengeData, ASignedInStartUploadsThePlayedBestsAndUnplayedOnesSendNothing)
{
    CatalogueRun run(FreshDir("upload"));
    std::vector<ABTest_challenges::ChallengeData> rows;
    // Every id from 1 to 12 gets a row, so a missing row cannot be the reason that a score is not
    // sent.
    for (int id = 1; id <= 12; ++id)
        rows.push_back({std::string(EnumName(static_cast<ChallengeID>(id)).value_or("")), "car_000", 0, 100, 30, 0});
    run.config->inGameData = ConfigurationOf(rows, run.save.harness->log());
    for (int id = 1; id <= 12; ++id) {
        ChallengeInfo_Radar entry = run.Radar(static_cast<ChallengeID>(id));
        entry.challengeType = ManagerChallengeData::GetChallengeType(entry.challengeID);
        run.catalogue->ChallengeRadarInfoList.push_back(entry);
    }
    auto persistent = std::make_shared<ChallengeInfo_Persistent>(static_cast<int>(ChallengeID::trial_2));
    persistent->challengeInfoDAO._score = 42.5f;
    // The records are handed to the save system before the catalogue starts, so that it finds
    // these scores. The trial goes in first, yet the radar score is expected first: uploads do not
    // follow the order of the records.
    run.save.manager->Add_PersistentData(persistent);
    auto radar = std::make_shared<ChallengeInfo_Persistent>(static_cast<int>(ChallengeID::radar_1));
    radar->challengeInfoDAO._score = 100.0f;
    run.save.manager->Add_PersistentData(radar);
    BoardsHeard boards;
    ManagerLeaderboard::leaderboardController.service = &boards;
    SignedIn signedIn;
    AbstractSocialController::service = &signedIn;
    run.save.harness.Spawn<ManagerSocial>().Init();

    // The scores are sent during this call, since the services are taken away right after it.
    run.catalogue->Initialize(nullptr);
    // Both services are locals of this test reached through static pointers. Clearing the pointers
    // keeps later tests from using objects that no longer exist.
    ManagerLeaderboard::leaderboardController.service = nullptr;
    AbstractSocialController::service = nullptr;
    using Sent = std::vector<std::pair<std::string, std::int64_t>>;
    // The expected radar value uses the same conversion as the game and drops the fraction in the
    // cast. The trial's 42.5 seconds become 42500 milliseconds, and the ten challenges without a
    // record add nothing.
    const auto kmh = static_cast<std::int64_t>(DAREdovu::Utils::Conversor::FromMettersTotUnit(100.0f, true, false));
    EXPECT_EQ(boards.sent, (Sent{{ManagerLeaderboard::LEADERBOARDID_RADAR_1, kmh},
                                 {ManagerLeaderboard::LEADERBOARDID_TRIAL_2, 42500}}));
}

// With no row in either configuration set the challenge cannot be played: its entry point hides itself, and a
// breadcrumb says why.
TEST(ManagerChallengeData, AChallengeWithoutAnyRowHasItsEntryPointHidden)
{
    CatalogueRun run(FreshDir("norow"));
    // The one row is for radar_1, so radar_2 is in the catalogue with no definition.
    run.config->inGameData = ConfigurationOf({{"radar_1", "car_000", 5, 1800, 0, 0}}, run.save.harness->log());
    run.catalogue->ChallengeRadarInfoList = {run.Radar(ChallengeID::radar_1), run.Radar(ChallengeID::radar_2)};
    run.catalogue->Initialize(nullptr);
    auto& missing = run.save.harness.Spawn<ChallengeEntryPointTrigger>();
    // The id is set after spawning but before any frame runs, so the trigger has it in time to
    // decide whether to hide.
    missing.challenge = ChallengeID::radar_2;
    auto& present = run.save.harness.Spawn<ChallengeEntryPointTrigger>();
    present.challenge = ChallengeID::radar_1;
    run.save.harness.frames(2);
    EXPECT_FALSE(missing.gameObject().activeSelf());
    // The entry point that has a row must stay, which shows that the trigger does not simply hide
    // itself each time.
    EXPECT_TRUE(present.gameObject().activeSelf());
    EXPECT_NE(run.save.CrashReport().find("No definition: the entry point is hidden."), std::string::npos);
}
