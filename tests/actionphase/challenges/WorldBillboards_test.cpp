// The world's floating billboards and the leaderboard button: the scale they ease to by distance, the shrink
// beyond about 114 m; the board a button opens; the developer challenge list outside developer builds.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "GameHarness.h"
#include "actionphase/challenges/Canvas3DHolder.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/WorldCanvasPopup.h"
#include "actionphase/challenges/BillboardScaling.h"
#include "actionphase/challenges/Challenge.h"
#include "actionphase/challenges/ChallengeEntryPointTrigger.h"
#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/hud/UICheatScrollChallenge.h"
#include "content/challenges/ChallengeScreens.h"
#include "actionphase/challenges/TrialInGameManager.h"
#include "actionphase/hud/UILeaderBoardButton.h"
#include "frame/BuildFlavour.h"
#include "frame/GameHost.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/games_services.h"
#include "playerdata/social/ManagerLeaderboard.h"
#include "playerdata/social/AbstractSocialController.h"
#include "playerdata/social/ManagerSocial.h"

TEST(BillboardScaling, FarBillboardsShrinkToNothingAndNearOnesEaseTowardsTheirDistancesScale)
{
    // Distances are squared metres, which saves a root: near is 100 (10 m), far is 10000 (100 m),
    // and the limit of 13000 is about 114 m. The scale runs from 0.5 at the near distance to 1.5
    // at the far one.
    const BillboardScaling scaling{0.5f, 1.5f, 100.0f, 10000.0f, 13000.0f, 0.01f, 5.0f};
    float scale = 1.0f;
    int frames = 0;
    // 13001 lies just past the limit. The loop waits for exactly 0, not for something close to it:
    // easing that closes a share of the gap each frame would come near without arriving, so Next
    // has to settle on 0 itself.
    for (; scale != 0.0f && frames < 60; ++frames) scale = scaling.Next(scale, 13001.0f, 1.0f / 60.0f);
    EXPECT_EQ(scale, 0.0f);
    EXPECT_LT(frames, 60) << "within a second";
    // A billboard that has already gone stays at 0 and does not swing below it.
    EXPECT_EQ(scaling.Next(0.0f, 20000.0f, 0.1f), 0.0f);
    // The step is 5 x 0.1 = 0.5 of the gap, and the gap from 0 to the near scale is 0.5, hence
    // 0.25.
    EXPECT_FLOAT_EQ(scaling.Next(0.0f, 100.0f, 0.1f), 0.25f) << "half way to the near scale at 5 a second";
    // The target is held at the far scale here. Carried on in a straight line past 10000 it would
    // be about 1.70 at 12000.
    EXPECT_FLOAT_EQ(scaling.Next(1.5f, 12000.0f, 1.0f), 1.5f) << "beyond the far distance, within the limit";
    // With near equal to far there is no span to divide by, so the scale cannot be worked out from
    // the distance.
    const BillboardScaling flat{0.5f, 1.5f, 400.0f, 400.0f, 13000.0f, 0.01f, 5.0f};
    EXPECT_FLOAT_EQ(flat.Next(0.5f, 9000.0f, 1.0f), 0.5f) << "equal distances give the near scale everywhere";
}

namespace {
// Keeps the boards asked for in the order of the calls, with "all" for the call that names no
// board. Scores are dropped and their callback is not run.
class BoardsShown : public GamesServices {
public:
    void ReportScore(const std::string&, std::int64_t, std::function<void(bool)>) override {}
    void ShowLeaderboard(const std::string& boardId) override { shown.push_back(boardId); }
    void ShowAllLeaderboards() override { shown.push_back("all"); }
    std::vector<std::string> shown;
};

// A player signed in to the games service: the boards open at once.
class BoardsSignedIn : public GamesSignIn {
public:
    // The answer comes before Authenticate returns, so the test needs no frames between signing in
    // and clicking.
    void Authenticate(std::function<void(bool, const std::string&)> done) override { done(true, ""); }
    bool IsAuthenticated() const override { return true; }
    std::string LocalUserId() const override { return "ana"; }
    bool HasSystemFeature(const std::string&) const override { return false; }
};
}  // namespace

TEST(UILeaderBoardButton, OpensTheBoardOfTheChallengeLastHeardOfOrElseAllBoards)
{
    EngineHarness harness;
    GameHostScope host(GameHostParts{.engine = &harness.engine()});
    ManagerChallengeData& catalogue = harness.Spawn<ManagerChallengeData>();
    ChallengeInfo entry;
    // The catalogue holds just trial_2, the challenge named by the events and by the running
    // manager below.
    entry.challengeID = ChallengeID::trial_2;
    entry.challenge = std::make_shared<Challenge>(ABTest_challenges::ChallengeData{"trial_2", "car_000", 0, 0, 0, 0},
                                                  harness->log());
    catalogue.ChallengeInfo.push_back(entry);
    BoardsShown boards;
    ManagerLeaderboard::leaderboardController.service = &boards;
    BoardsSignedIn signedIn;
    // The sign-in has to be in place before ManagerSocial's Init, which the next step calls.
    AbstractSocialController::service = &signedIn;
    harness.Spawn<ManagerSocial>().Init();
    UILeaderBoardButton& button = harness.Spawn<UILeaderBoardButton>();
    UILeaderBoardButton& generic = harness.Spawn<UILeaderBoardButton>();
    generic.genericLeaderBoards = true;
    // The buttons get a frame to start before the events are raised. The analytics queue is
    // emptied after it, so that the count at the end covers the clicks alone.
    harness.frames(1);
    ManagerAnalytics::queuedEvents.clear();

    // No challenge has been heard of yet, so this click opens all boards.
    button.LeaderBoardClick();
    ChallengeInGameManager::ChallangeStateChanged.Raise(ChallengeID::trial_2, ChallengeState::Playing);
    // An event without a challenge must not wipe out trial_2, which the button heard of just
    // before.
    ChallengeInGameManager::ChallangeStateChanged.Raise(ChallengeID::none, ChallengeState::Playing);
    button.LeaderBoardClick();
    // This button was there for the same events, but its generic flag outweighs them and it opens
    // all boards.
    generic.LeaderBoardClick();
    // A button made after the run's states, as the result popup's is, opens the running challenge's board.
    GameObject& run = harness->CreateGameObject("Challenge");
    // Kept inactive while the component gets its id, so that the manager wakes already knowing its
    // challenge.
    run.SetActive(false);
    run.AddComponent<TrialInGameManager>().challengeID = ChallengeID::trial_2;
    run.SetActive(true);
    // Made after both events, so it has heard neither. The running manager is its one source for
    // the challenge.
    UILeaderBoardButton& late = harness.Spawn<UILeaderBoardButton>();
    harness.frames(1);
    late.LeaderBoardClick();
    // Both pointers are static and point at locals of this test, so they are cleared before those
    // go out of scope.
    ManagerLeaderboard::leaderboardController.service = nullptr;
    AbstractSocialController::service = nullptr;
    EXPECT_EQ(boards.shown, (std::vector<std::string>{"all", ManagerLeaderboard::LEADERBOARDID_TRIAL_2, "all",
                                                      ManagerLeaderboard::LEADERBOARDID_TRIAL_2}));
    // Four clicks, one event for each, whether a single board or all of them opened.
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 4u);
    EXPECT_EQ(ManagerAnalytics::queuedEvents.front().parameters.at("placement"), "challenge_entry_point");
}

// The list writes saved records: outside developer builds it takes itself away before making any line.
TEST(UICheatScrollChallenge, OutsideDeveloperBuildsTheListIsGone)
{
    if (IsDeveloperBuild()) GTEST_SKIP() << "a developer build keeps the list";
    EngineHarness harness;
    ManagerChallengeData& catalogue = harness.Spawn<ManagerChallengeData>();
    // Twelve entries give the list something to make lines from, so an empty result below is not
    // down to an empty catalogue.
    catalogue.ChallengeInfo.resize(12);
    GameObject& list = harness->CreateGameObject("UICheatScrollChallenge");
    UICheatScrollChallenge& scroll = list.AddComponent<UICheatScrollChallenge>();
    harness->CreateGameObject("Line", list.transform()).AddComponent<UICheatChallengeScrollItem>();
    // A Ref turns false once its object is destroyed, which lets the test ask about the list after
    // it has gone.
    const Ref<GameObject> alive(list);
    harness.frames(2);
    EXPECT_FALSE(alive);
    (void)scroll;

    GameObject& hud = harness->CreateGameObject("Elements");
    // The second way in: the list is built straight into a HUD. It is checked without running a
    // frame, so nothing may be added even for a moment.
    BuildChallengeDebugList(hud);
    EXPECT_EQ(hud.transform().childCount(), 0) << "the driving HUD gets no list";
}

// A world popup hangs its content under the scene's one billboard holder, turns it level away from the player's
// car, and lets it shrink away and hide far from the car and come back near it.
TEST(WorldCanvasPopup, FacesAwayFromTheCarAndHidesFarFromIt)
{
    GameHarness game;
    ActionPhaseLogic& driver = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    GameObject& car = game->CreateGameObject("Car");
    // The car the popup measures its distance from and turns away from. It starts at the origin.
    driver.PlayerCar = car;
    GameObject& owner = game->CreateGameObject("Popup");
    // The popup is put together while its owner is inactive: position, content and component are
    // in place before it wakes and moves the content to the holder.
    owner.SetActive(false);
    // 20 m ahead of the car and 2 m up. The height is there to show that the content is not tilted
    // by it.
    owner.transform().SetPosition({0.0f, 2.0f, 20.0f});
    GameObject& content = game->CreateGameObject("CanvasContent", owner.transform());
    auto& popup = owner.AddComponent<WorldCanvasPopup>();
    popup.CanvasContent = content;
    owner.SetActive(true);
    ASSERT_TRUE(WorldCanvasPopup::CanvasHolder);
    EXPECT_EQ(content.transform().parent(), &WorldCanvasPopup::CanvasHolder->Sprites());
    ASSERT_TRUE(popup.MimicRef);

    game.seconds(1.0);
    EXPECT_TRUE(content.activeSelf());
    // From the car to the popup, flattened, is straight along z. With the height left in, the
    // direction would have a y of about 0.1, far outside the tolerance.
    EXPECT_LT((content.transform().forward() - Vector3(0.0f, 0.0f, 1.0f)).magnitude(), 1e-3f) << "level, away from the car";
    EXPECT_GT(content.transform().localScale().x, 0.0f);

    // Now 220 m lie between them, well past the distance of about 114 m. Two seconds leave time
    // for the shrinking to end before the hiding is checked.
    car.transform().SetPosition({0.0f, 0.0f, -200.0f});
    game.seconds(2.0);
    EXPECT_EQ(content.transform().localScale().x, 0.0f);
    EXPECT_FALSE(content.activeSelf());
    EXPECT_FALSE(popup.MimicRef->activeSelf());

    // The popup has to go on measuring while its content is hidden, or nothing would bring it
    // back.
    car.transform().SetPosition({0.0f, 0.0f, 0.0f});
    game.seconds(1.0);
    EXPECT_TRUE(content.activeSelf());
    // Switched off and then destroyed, with a frame for the destruction to be carried out while
    // the game is still there.
    owner.SetActive(false);
    game->Destroy(owner);
    game.frames(1);
}
