// The cloud save: which cloud copy is offered and how, when the copy is uploaded, the controllers' saved-game
// requests, and taking a copy over the local save files.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProfileRun.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeManagerImpl.h"
#include "platform/games_services.h"
#include "platform/support/temp_folder.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "playerdata/cloud/CloudManager.h"
#include "playerdata/cloud/GCCloudController.h"
#include "playerdata/cloud/GPCloudController.h"
#include "playerdata/social/AbstractSocialController.h"
#include "playerdata/social/ManagerSocial.h"

namespace {
using SavedGame = GamesSavedGames::SavedGame;

// Sign-in that answers inside the call: Authenticate runs its callback before it returns, so no
// flush is needed for it. Being signed in follows from `account` alone, so an empty name means
// signed out.
class FixedSignIn : public GamesSignIn {
public:
    void Authenticate(std::function<void(bool, const std::string&)> done) override { done(true, ""); }
    bool IsAuthenticated() const override { return !account.empty(); }
    std::string LocalUserId() const override { return account; }
    bool HasSystemFeature(const std::string&) const override { return false; }

    std::string account = "ana";
};

// Saved games whose every answer waits until Flush(), as a service's answers come after the call.
class HeldSavedGames : public GamesSavedGames {
public:
    void Open(const std::string& name, OpenSource, ConflictPolicy, std::function<void(bool, const SavedGame&)> done) override
    {
        ++opens;
        // The lambda holds `this`, so openSucceeds is read when the answer runs; a test may still
        // change it between the call and Flush().
        answers.push_back([this, name, done] { done(openSucceeds, SavedGame{name, 0.0}); });
    }
    void Read(const SavedGame&, std::function<void(bool, const Bytes&)> done) override
    {
        ++reads;
        // `stored` is read at the flush too, so a read queued behind a commit is answered with
        // that commit's bytes.
        answers.push_back([this, done] { done(true, stored); });
    }
    void Commit(const SavedGame& game, const Bytes& data, double, std::function<void(bool, const SavedGame&)> done) override
    {
        commits.push_back(data);
        // The call is recorded in `commits` at once, but `stored` changes only when the answer
        // runs. The bytes are captured by value, so the caller need not keep its buffer alive
        // until then.
        answers.push_back([this, game, data, done] {
            stored = data;
            done(true, game);
        });
    }
    void Delete(const SavedGame&) override {}
    void List(std::function<void(bool, const std::vector<SavedGame>&)> done) override
    {
        answers.push_back([this, done] { done(true, listed); });
    }
    void Load(const std::string& name, std::function<void(bool, const Bytes&)> done) override
    {
        loaded.push_back(name);
        // The answer is the same whatever name was asked for; a test that cares which file was
        // loaded has to look at `loaded`.
        answers.push_back([this, done] { done(true, stored); });
    }
    void Save(const std::string& name, const Bytes& data, std::function<void(bool)> done) override
    {
        saved.push_back(name);
        // Unlike Commit, this leaves `stored` as it was, so a later Load does not return the saved
        // bytes.
        answers.push_back([data, done] { done(true); });
    }
    // The callback is dropped, so code that waits for a deletion to finish would wait for good.
    void DeleteByName(const std::string&, std::function<void(bool)>) override {}

    void Flush()
    {
        // An answer may call the service again and queue another one. Looping until the queue is
        // empty carries a whole chain, such as open and then read, through in one call.
        while (!answers.empty()) {
            auto answer = std::move(answers.front());
            // The answer leaves the queue before it runs, so whatever it queues lands behind the
            // answers still waiting and nothing is answered twice.
            answers.pop_front();
            answer();
        }
    }

    bool openSucceeds = true;
    Bytes stored;
    std::vector<SavedGame> listed;
    int opens = 0;
    int reads = 0;
    std::vector<Bytes> commits;
    std::vector<std::string> loaded;
    std::vector<std::string> saved;
    std::deque<std::function<void()>> answers;
};

// Builds a copy through the same steps as a real one: the record is enciphered, stored under its
// key, and the whole set written with CloudManager::WriteBlob. The metres are therefore the only
// thing a case has to choose.
Bytes CloudBlobWithMeters(float meters)
{
    PlayerInfo_DAO player;
    player.SetTotalMetersDriven(meters);
    CloudCustomData copy;
    copy.AddValue("PlayerInfo_DAO_", EncipheredRecord(player));
    return CloudManager::WriteBlob(copy);
}

// The profile, the sign-in and the cloud save started as the start-up list does, signed in as "ana", online.
struct CloudRun {
    explicit CloudRun(bool online = true)
    {
        // Both static service pointers are set before any manager is spawned, so nothing started
        // below can run without the fakes.
        AbstractSocialController::service = &signIn;
        AbstractCloudController::service = &games;
        run.StartAndConsent();
        InternetTimeUtility& internet = run.save.harness.Spawn<InternetTimeUtility>();
        internet.currentInternetState = online;
        run.save.harness.Spawn<TimeManagerImpl>().internetTimeUtiliy = internet;
        run.save.harness.Spawn<ManagerSocial>().Init();
        // The configuration has to read as fetched, with the cloud enabled, before the cloud
        // manager is spawned and initialised.
        run.config->isRemoteConfigReaded = true;
        run.config->inGameData->remoteParams.cloud_enabled = true;
        cloud = &run.save.harness.Spawn<CloudManager>();
        cloud->Initialize(nullptr);
        run.save.harness.frames(1);
        internet.currentInternetState = online;   // the frame's reachability probe found no network
        CloudManager::UserCloudChecked.Add(EventKey::Explicit(this), [this] { ++checks; });
    }
    // The event and the two service pointers are static and outlive this object. Left in place,
    // they would lead a later run into destroyed members.
    ~CloudRun()
    {
        CloudManager::UserCloudChecked.Remove(EventKey::Explicit(this));
        AbstractSocialController::service = nullptr;
        AbstractCloudController::service = nullptr;
    }

    // A sign-in's check of the cloud copy, answered.
    void CheckCloud()
    {
        cloud->OnSocialLogged();
        games.Flush();
    }
    Logger& log() { return run.save.harness->log(); }

    // The order of the members matters: `run` is built from the path of `data`, and being declared
    // later it is destroyed first, while the folder and both fakes still exist.
    FixedSignIn signIn;
    HeldSavedGames games;
    TempFolder data;
    ProfileRun run{data.path(), {FirstCarRow()}};
    CloudManager* cloud = nullptr;
    int checks = 0;
};
}  // namespace

namespace {
// The queue is static and also holds what earlier steps reported, so a test clears it just before
// the check whose events it wants to count.
std::vector<std::string> CloudConflictsReported()
{
    std::vector<std::string> types;
    for (const ManagerAnalytics::QueuedEvent& event : ManagerAnalytics::queuedEvents) {
        if (event.type == ManagerAnalytics::EventType::cloud_conflict) types.push_back(event.parameters.at("type").text);
    }
    return types;
}
}  // namespace

TEST(CloudManager, TheCloudCopyIsOfferedOnlyWhenItHoldsMoreMetresOrAnotherAccountSignedIn)
{
    struct Case {
        const char* name;
        float cloudMeters;
        const char* storedAccount;
        bool offered;
        int checks;
        std::vector<std::string> conflicts;   // the "cloud_conflict" events' types
    };
    const Case cases[] = {
        {"first sign-in, equal metres", 500.0f, "", false, 1, {}},
        {"same account, more metres", 900.0f, "ana", true, 0, {"old_savegame"}},
        {"another account", 100.0f, "bob", true, 0, {"user_changed"}},
    };
    // The local record always holds 500 metres. A copy with 900 is offered to the same account;
    // one with 100 is offered only because "bob" was stored; 500 against 500 with no stored
    // account offers nothing, and the check completes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudRun cloud;
        cloud.run.record().SetTotalMetersDriven(500.0f);
        // An empty name leaves the key unwritten, which is how a first sign-in looks.
        if (*c.storedAccount) cloud.run.prefs.SetString(CloudManager::CLOUD_TOKEN_ID_KEY, c.storedAccount);
        cloud.games.stored = CloudBlobWithMeters(c.cloudMeters);
        ManagerAnalytics::queuedEvents.clear();
        cloud.CheckCloud();
        // The new account is stored in every case, even while an offer is still open.
        EXPECT_EQ(cloud.run.prefs.GetString(CloudManager::CLOUD_TOKEN_ID_KEY), "ana");
        EXPECT_EQ(cloud.cloud->cloudGameIfResolveWithCloud.has_value(), c.offered);
        // The checked event comes only where there is nothing to ask the player; an open offer
        // holds it back.
        EXPECT_EQ(cloud.checks, c.checks);
        EXPECT_TRUE(cloud.cloud->canSave);
        EXPECT_EQ(CloudConflictsReported(), c.conflicts);
    }
}

TEST(CloudManager, AnotherAccountWithAnEmptySavedGameIsOfferedAFreshStart)
{
    CloudRun cloud;
    cloud.run.prefs.SetString(CloudManager::CLOUD_TOKEN_ID_KEY, "bob");
    ManagerAnalytics::queuedEvents.clear();
    // `stored` was never filled, so the read succeeds with no bytes. That is a user conflict
    // without a copy to offer, not a read error.
    cloud.CheckCloud();
    EXPECT_EQ(CloudConflictsReported(), std::vector<std::string>{"user_changed"});
    EXPECT_TRUE(cloud.cloud->userConflict);
    EXPECT_FALSE(cloud.cloud->cloudGameIfResolveWithCloud.has_value());
    EXPECT_EQ(cloud.checks, 0);
    EXPECT_TRUE(cloud.cloud->canSave);
}

TEST(CloudManager, AKeyDifferingOnlyInCaseReplacesItsPairInPlace)
{
    CloudCustomData copy;
    copy.AddValue("PlayerInfo_DAO_", Bytes{1});
    copy.AddValue("CarInfo_DAO_car_001", Bytes{2});
    copy.AddValue("DAO_FTUE_", Bytes{3});
    copy.AddValue("carinfo_dao_CAR_001", Bytes{9});
    ASSERT_EQ(copy.cloudCustomDictionary.size(), 3u);
    // The fourth key matches the second but for case. Index 1 now holds 9 and the size stays 3, so
    // the pair was replaced where it stood, not removed and appended.
    EXPECT_EQ(copy.cloudCustomDictionary[1].data, Bytes{9});
    EXPECT_EQ(copy.cloudCustomDictionary[0].data, Bytes{1});
    EXPECT_EQ(copy.cloudCustomDictionary[2].data, Bytes{3});
}

TEST(CloudManager, AnUnreadableCloudCopyIsReportedAndNothingIsUploadedForTheRun)
{
    CloudCustomData huge;
    Bytes claimsBillionPairs = CloudManager::WriteBlob(huge);
    // The pair count sits right after the header; claim 10^9 pairs with no data behind them.
    const std::uint32_t count = 1000000000u;
    ASSERT_GE(claimsBillionPairs.size(), 4u);
    // A copy without pairs ends in its pair count, so overwriting the last four bytes turns zero
    // into the false count. The size check above keeps the offset from going below the start.
    std::memcpy(claimsBillionPairs.data() + claimsBillionPairs.size() - 4, &count, 4);
    PlayerInfo_DAO notACopy;
    CloudCustomData undecipherable;
    undecipherable.AddValue("PlayerInfo_DAO_", Bytes{1, 2, 3});
    // Four ways to be unreadable: a count without data, a valid record that is no cloud copy,
    // loose bytes, and a well-formed copy whose record cannot be deciphered.
    const Bytes blobs[] = {claimsBillionPairs, WriteRecord(notACopy), Bytes{1, 2, 3}, CloudManager::WriteBlob(undecipherable)};
    for (const Bytes& blob : blobs) {
        CloudRun cloud;
        cloud.games.stored = blob;
        cloud.CheckCloud();
        EXPECT_TRUE(cloud.log().Contains(CloudManager::kDeserializeError));
        EXPECT_TRUE(cloud.cloud->errorLoadingData);
        EXPECT_EQ(cloud.checks, 0);
        // A save after the failed read must commit nothing, or local data would overwrite a cloud
        // copy nobody could read.
        cloud.cloud->LaunchOnSave({});
        cloud.games.Flush();
        EXPECT_TRUE(cloud.games.commits.empty());
    }
}

TEST(CloudManager, UploadsOnlineOnlyAndASaveDuringAnUploadIsUploadedWhenItEnds)
{
    {
        // The inner scope ends this run before the next begins; both set the same static service
        // pointers, so two runs must not overlap.
        CloudRun offline(false);
        offline.run.save.manager->currentCloudData.AddValue("PlayerInfo_DAO_", Bytes{1});
        offline.cloud->LaunchOnSave({});
        offline.games.Flush();
        EXPECT_TRUE(offline.games.commits.empty());
    }
    CloudRun cloud;
    // A reference, so each AddValue below changes the very copy the manager uploads.
    CloudCustomData& copy = cloud.run.save.manager->currentCloudData;
    copy.AddValue("PlayerInfo_DAO_", Bytes{1});
    cloud.cloud->LaunchOnSave({});
    copy.AddValue("PlayerInfo_DAO_", Bytes{2});
    cloud.cloud->LaunchOnSave({});
    copy.AddValue("PLAYERINFO_DAO_", Bytes{3});   // the same key: replaced in place
    cloud.cloud->LaunchOnSave({});
    ASSERT_EQ(copy.cloudCustomDictionary.size(), 1u);
    EXPECT_EQ(copy.cloudCustomDictionary[0].key, "PLAYERINFO_DAO_");
    cloud.games.Flush();
    // Three saves give two commits: the first starts an upload, and the two made while it is held
    // are merged into one that follows it. The last commit carries the value 3.
    ASSERT_EQ(cloud.games.commits.size(), 2u);
    EXPECT_EQ(cloud.games.commits.back(), CloudManager::WriteBlob(copy));
    EXPECT_FALSE(cloud.cloud->saving);
    EXPECT_FALSE(cloud.cloud->needReSave);
}

TEST(CloudManager, AReadAndAnUploadAskedTogetherEachCompleteInTurn)
{
    CloudRun cloud;
    cloud.games.stored = CloudBlobWithMeters(0.0f);
    int afterSave = 0;
    cloud.cloud->OnSocialLogged();                       // the read opens the saved game
    cloud.cloud->SaveData(Bytes{7, 7}, [&] { ++afterSave; });   // asked before the open answered
    cloud.games.Flush();
    // Neither request swallows the other: the read is answered once, and the upload then sends
    // exactly the two bytes it was given.
    EXPECT_EQ(cloud.games.reads, 1);
    EXPECT_EQ(cloud.checks, 1);
    EXPECT_EQ(cloud.games.commits, (std::vector<Bytes>{Bytes{7, 7}}));
    EXPECT_EQ(afterSave, 1);
    EXPECT_FALSE(cloud.cloud->saving);
}

TEST(CloudManager, TheIosControllerReadsOnlyThisPlayersSavedGame)
{
    CloudRun cloud;
    GCCloudController& controller = cloud.run.save.harness.Spawn<GCCloudController>();
    controller.Init(*cloud.cloud);
    cloud.cloud->localPlayerID = "ana";
    const std::string mine = controller.savedFileName + "ana";
    // The other player's file is listed first, so taking the first entry instead of matching the
    // name would load the wrong game.
    cloud.games.listed = {{controller.savedFileName + "bob", 0.0}, {mine, 0.0}};
    cloud.games.stored = CloudBlobWithMeters(0.0f);
    controller.ReadData();
    cloud.games.Flush();
    EXPECT_EQ(cloud.games.loaded, std::vector<std::string>{mine});
    EXPECT_EQ(cloud.checks, 1);
    controller.SaveGame(Bytes{1}, 0.0);
    cloud.games.Flush();
    EXPECT_EQ(cloud.games.saved, std::vector<std::string>{mine});
}

TEST(CloudManager, TakingTheCopyReplacesTheSaveFilesOrOnAFaultLeavesThemAsTheyWere)
{
    for (const bool fault : {false, true}) {
        SCOPED_TRACE(fault ? "fault while staging" : "restore");
        CloudRun cloud;
        cloud.run.record().SetTotalMetersDriven(10.0f);
        cloud.run.save.SaveNow();
        const std::string profile = cloud.run.ProfileFile();
        const BytesRead before = Files::ReadAllBytes(profile);
        ASSERT_TRUE(before.value);
        ASSERT_FALSE(cloud.run.save.manager->currentCloudData.cloudCustomDictionary.empty());
        // A directory standing where the staged file must be written makes that write fail. The
        // four-character extension is cut off first, so "x.txt" gives "x.temp_txt".
        if (fault) std::filesystem::create_directory(profile.substr(0, profile.size() - 4) + ".temp_txt");
        PlayerInfo_DAO cloudPlayer;
        cloudPlayer.SetTotalMetersDriven(900.0f);
        CloudCustomData copy;
        copy.AddValue("PlayerInfo_DAO_", EncipheredRecord(cloudPlayer));
        cloud.cloud->cloudGameIfResolveWithCloud = copy;
        cloud.cloud->ApplyCloudDataButton();
        const BytesRead after = Files::ReadAllBytes(profile);
        ASSERT_TRUE(after.value);
        // `fault` is itself the expected result: after a fault the file equals its old bytes,
        // otherwise it equals the enciphered 900-metre record.
        EXPECT_EQ(*after.value == *before.value, fault);
        EXPECT_EQ(*after.value == EncipheredRecord(cloudPlayer), !fault);
        // The restore mark is set only when the copy was really taken over.
        EXPECT_EQ(cloud.run.prefs.GetInt(CloudManager::kCloudRestoreKey, 0), fault ? 0 : 1);
        // Every other record has no entry in the copy: without a fault, its file is gone.
        const FileListing files = Files::ListFiles(cloud.run.save.files.filesFolder());
        EXPECT_EQ(files.value.size() == 1, !fault);
    }
}
