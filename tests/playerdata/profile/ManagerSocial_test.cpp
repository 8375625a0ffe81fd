// The player's sign-in: when it is tried without asking, what a sign-in or a refusal changes, and the stored
// sign-in status kept in step with the service; and the boards, which sign a signed-out player in first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProfileRun.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeManagerImpl.h"
#include "platform/games_services.h"
#include "platform/support/temp_folder.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "playerdata/cloud/CloudManager.h"
#include "playerdata/social/AbstractSocialController.h"
#include "playerdata/social/Leaderboard.h"
#include "playerdata/social/ManagerLeaderboard.h"
#include "playerdata/social/ManagerSocial.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
using Status = ManagerSocial::LoginSocialStatus;

// A games service that answers each sign-in as told and counts the attempts.
class ScriptedSignIn : public GamesSignIn {
public:
    // The result is packed into a closure instead of being passed to done directly, so an
    // immediate and a held answer take the same path. accept is read when the closure runs, not
    // when the sign-in is asked for, so changing it in between changes a held answer.
    void Authenticate(std::function<void(bool, const std::string&)> done) override
    {
        ++attempts;
        answer = [this, done = std::move(done)] {
            // signedIn is updated before done is called, so code that asks IsAuthenticated from
            // inside the callback already sees the new state. A refusal sets it to false.
            signedIn = accept;
            done(accept, accept ? "" : "refused");
        };
        if (!hold) Answer();
    }
    void Answer()
    {
        // The closure is moved out and the slot cleared before it runs, so a callback that starts
        // another sign-in can store a new answer without destroying the one still running. With
        // nothing pending the call does nothing.
        auto pending = std::move(answer);
        answer = nullptr;
        if (pending) pending();
    }
    bool IsAuthenticated() const override { return signedIn; }
    std::string LocalUserId() const override { return signedIn ? "ana" : ""; }
    bool HasSystemFeature(const std::string& feature) const override
    {
        return pcEdition && feature == ManagerSocial::kPcEditionFeature;
    }

    bool accept = true;
    bool hold = false;   // keep the answer until Answer()
    std::function<void()> answer;
    bool signedIn = false;
    bool pcEdition = false;
    int attempts = 0;
};

// Boards that count what was shown.
class CountedBoards : public GamesServices {
public:
    // The completion callback is dropped, so a caller waiting for it would wait for good; tests
    // read only the board id and score passed in.
    void ReportScore(const std::string& boardId, std::int64_t score, std::function<void(bool)>) override
    {
        reported.emplace_back(boardId, score);
    }
    void ShowLeaderboard(const std::string& boardId) override { shown.push_back(boardId); }
    void ShowAllLeaderboards() override { shown.push_back("all"); }

    std::vector<std::pair<std::string, std::int64_t>> reported;
    std::vector<std::string> shown;
};

// Members are destroyed in reverse order, so the run ends while its temporary folder and the
// scripted service still exist. The destructor body first detaches everything static that points
// into this object.
struct SignIn {
    explicit SignIn(bool online = true)
    {
        AbstractSocialController::service = &service;
        run.StartAndConsent();
        InternetTimeUtility& internet = run.save.harness.Spawn<InternetTimeUtility>();
        internet.currentInternetState = online;
        run.save.harness.Spawn<TimeManagerImpl>().internetTimeUtiliy = internet;
        social = &run.save.harness.Spawn<ManagerSocial>();
        // The events are static and outlive this object, and the handlers capture this. The
        // object's address is the key, so the destructor can take out exactly these handlers and
        // the next fixture starts with counts of its own.
        ManagerSocial::OnUserAuthenticated.Add(EventKey::Explicit(this), [this] { ++signedInEvents; });
        ManagerSocial::OnUserAuthenticationFailed.Add(EventKey::Explicit(this), [this] { ++failedEvents; });
    }
    ~SignIn()
    {
        ManagerSocial::OnUserAuthenticated.Remove(EventKey::Explicit(this));
        ManagerSocial::OnUserAuthenticationFailed.Remove(EventKey::Explicit(this));
        AbstractSocialController::service = nullptr;
    }

    ScriptedSignIn service;
    TempFolder data;
    ProfileRun run{data.path(), {FirstCarRow()}};
    ManagerSocial* social = nullptr;
    int signedInEvents = 0;
    int failedEvents = 0;
};
}  // namespace

TEST(ManagerSocial, OnlyAReturningPlayerOrThePcEditionIsSignedInWithoutAsking)
{
    // attempts also serves as the expected number of signed-in events, because the service accepts
    // by default: a case with one attempt must raise one event, and a case with none must raise
    // none.
    const struct { bool before; bool pc; int attempts; } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + std::to_string(c.pc));
        SignIn sign;
        sign.service.pcEdition = c.pc;
        // Written before Init, so the manager finds the mark as an earlier run would have left it.
        if (c.before) sign.run.prefs.SetInt(ManagerSocial::PLAYER_LOGED_ANYTIME, 1);
        sign.social->Init();
        sign.social->LoginAfterLoadComplete();
        EXPECT_EQ(sign.service.attempts, c.attempts);
        EXPECT_EQ(sign.signedInEvents, c.attempts);
    }
}

TEST(ManagerSocial, OfflineOrAlreadySignedInNothingIsTriedAndNoEventRaised)
{
    {
        // The inner block ends this fixture before the online one is built. Both use the same
        // static service pointer and the same static events, so two alive at once would disturb
        // each other.
        SignIn offline(false);
        offline.run.prefs.SetInt(ManagerSocial::PLAYER_LOGED_ANYTIME, 1);
        offline.social->Init();
        offline.social->LoginAfterLoadComplete();
        EXPECT_EQ(offline.service.attempts, 0);
        EXPECT_EQ(offline.signedInEvents + offline.failedEvents, 0);
    }

    SignIn online;
    online.social->Init();
    online.social->Login();
    // The first Login was answered before it returned, so this one meets a service that is already
    // signed in and must leave both counts at 1.
    online.social->Login();
    EXPECT_EQ(online.service.attempts, 1);
    EXPECT_EQ(online.signedInEvents, 1);
}

TEST(ManagerSocial, ASignInMarksThePlayerAndAdvancesTheStoredStatusARefusalChangesNeither)
{
    {
        SignIn refused;
        refused.service.accept = false;
        refused.run.record().SetLogStatus(Status::not_logged_in);
        refused.social->Init();
        refused.social->Login();
        EXPECT_EQ(refused.failedEvents, 1);
        // HasKey is stricter than reading the value: a refusal that stored 0 under the key would
        // fail here too.
        EXPECT_FALSE(refused.run.prefs.HasKey(ManagerSocial::PLAYER_LOGED_ANYTIME));
        EXPECT_EQ(refused.run.record().logStatus(), Status::not_logged_in);
    }

    // The stored status decides the next one. From not_logged_in a sign-in gives logged_in, while
    // logged_out and default_value both give logged_in_recurring.
    const struct { Status stored; Status after; } cases[] = {{Status::not_logged_in, Status::logged_in},
                                                              {Status::logged_out, Status::logged_in_recurring},
                                                              {Status::default_value, Status::logged_in_recurring}};
    for (const auto& c : cases) {
        SignIn sign;
        sign.run.record().SetLogStatus(c.stored);
        sign.social->Init();
        sign.social->Login();
        EXPECT_EQ(sign.run.prefs.GetInt(ManagerSocial::PLAYER_LOGED_ANYTIME, 0), 1);
        EXPECT_EQ(sign.run.record().logStatus(), c.after);
        EXPECT_EQ(sign.social->GetUserID(), "ana");
    }
}

TEST(ManagerSocial, AStoredSignInTheServiceNoLongerHasTurnsIntoSignedOut)
{
    SignIn sign;
    sign.run.record().SetLogStatus(Status::logged_in);
    // Setting the status may itself mark the record, so the mark is cleared here. The dirty flag
    // checked at the end then has to come from CheckLogInStatus, which found logged_in stored
    // while the service reports nobody signed in.
    sign.run.record().SetDirty(false);
    sign.social->Init();
    sign.social->CheckLogInStatus();
    EXPECT_EQ(sign.run.record().logStatus(), Status::logged_out);
    EXPECT_TRUE(sign.run.record().dirty());
}

// A board request while signed out waits for the sign-in and then for the cloud check; one that cannot sign in
// (offline) or whose sign-in is refused leaves nothing behind.
struct BoardRequest {
    // The sign-in fixture is built first as a member, so the run exists before the boards are
    // connected and Init is called. The destructor disconnects the boards before they are
    // destroyed.
    BoardRequest(bool online = true) : sign(online)
    {
        ManagerLeaderboard::leaderboardController.service = &boards;
        sign.social->Init();
    }
    ~BoardRequest() { ManagerLeaderboard::leaderboardController.service = nullptr; }

    SignIn sign;
    CountedBoards boards;
    Leaderboard board{"board_trial_1"};
};

TEST(Leaderboard, SignedInOpensAtOnceOfflineUnlocksAtOnceAndARefusalOpensNothingLater)
{
    {
        BoardRequest signedIn;
        signedIn.sign.service.signedIn = true;
        signedIn.board.ShowLeaderboard(Leaderboard::LeaderboardPlacement::challenge_entry_point);
        EXPECT_EQ(signedIn.boards.shown, std::vector<std::string>{"board_trial_1"});
        EXPECT_FALSE(signedIn.board.locked());
    }
    {
        BoardRequest offline(false);
        offline.board.ShowLeaderboard(Leaderboard::LeaderboardPlacement::challenge_entry_point);
        EXPECT_FALSE(offline.board.locked());
        EXPECT_FALSE(CloudManager::UserCloudChecked.HasListeners());
        EXPECT_EQ(offline.sign.service.attempts, 0);
    }
    BoardRequest refused;
    refused.sign.service.accept = false;
    refused.board.ShowLeaderboard(Leaderboard::LeaderboardPlacement::after_complete);
    EXPECT_FALSE(refused.board.locked());
    // The refusal arrived inside ShowLeaderboard. Raising the cloud check afterwards shows that no
    // handler stayed behind to open the board late.
    CloudManager::UserCloudChecked.Raise();
    EXPECT_TRUE(refused.boards.shown.empty());
}

TEST(Leaderboard, ASignInUnlocksAndTheBoardOpensOnTheCloudCheckWithEachHandlerHeldOnce)
{
    BoardRequest request;
    request.sign.service.accept = false;
    request.board.ShowLeaderboard(Leaderboard::LeaderboardPlacement::after_complete);   // refused: unlocked
    request.sign.service.accept = true;
    request.sign.service.hold = true;
    // Counted after the refused round and including the fixture's own handler, so the later check
    // measures just what the next request adds, whatever was registered before.
    const std::size_t before = ManagerSocial::OnUserAuthenticated.Count();
    request.board.ShowLeaderboard(Leaderboard::LeaderboardPlacement::after_complete);
    request.board.ShowLeaderboard(Leaderboard::LeaderboardPlacement::after_complete);   // locked: ignored
    EXPECT_TRUE(request.board.locked());
    EXPECT_EQ(request.sign.service.attempts, 2);
    EXPECT_EQ(CloudManager::UserCloudChecked.Count(), 1u);
    EXPECT_EQ(ManagerSocial::OnUserAuthenticated.Count(), before + 2);   // the unlock and the report, once each

    // The queue is static and may hold events from earlier steps; clearing it leaves those queued
    // from the held answer onwards.
    ManagerAnalytics::queuedEvents.clear();
    request.sign.service.Answer();
    EXPECT_FALSE(request.board.locked());
    EXPECT_TRUE(request.boards.shown.empty());   // not before the cloud check
    std::vector<ManagerAnalytics::EventParameters> reports;
    for (const ManagerAnalytics::QueuedEvent& event : ManagerAnalytics::queuedEvents) {
        if (event.type == ManagerAnalytics::EventType::login_social_button) reports.push_back(event.parameters);
    }
    EXPECT_EQ(reports, (std::vector<ManagerAnalytics::EventParameters>{
                           {{"placement", AnalyticsValue::EnumMember("challenge_end")}}}))
        << "a board opened after a run reports its sign-in once, as after the run";
    // Raised twice on purpose: the first opens the board, and the second must find the handler
    // gone, or the list would hold the board twice.
    CloudManager::UserCloudChecked.Raise();
    CloudManager::UserCloudChecked.Raise();
    EXPECT_EQ(request.boards.shown, std::vector<std::string>{"board_trial_1"});
}

TEST(Leaderboard, ScoresReachTheBoardAsWholeNumbers)
{
    BoardRequest request;
    // With true the score arrives multiplied by 1000, so 83.2 becomes 83200, while 0.9 leaves no
    // entry at all. With false it is rounded, not cut off: 37.8 becomes 38.
    request.board.UploadScore(83.2f, true);
    request.board.UploadScore(0.9f, true);
    request.board.UploadScore(37.8f, false);
    const std::vector<std::pair<std::string, std::int64_t>> expected{{"board_trial_1", 83200}, {"board_trial_1", 38}};
    EXPECT_EQ(request.boards.reported, expected);
}
