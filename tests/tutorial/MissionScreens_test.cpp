// The mission views as the content templates make them: the board's counter, collapse and completion, the cards'
// finish actions, the retry card's answer, the win or lose banner's sound, and the views' labels fitting.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../actionphase/DriveRun.h"
#include "../frame/audio/AudioRig.h"
#include "LabelFit.h"
#include "GameHarness.h"
#include "content/Content.h"
#include "content/tutorial/MissionScreens.h"
#include "frame/GameHost.h"
#include "frame/LocalizationManager.h"
#include "platform/localisation.h"
#include "platform/ui_toolkit.h"
#include "platform/rect_transform.h"
#include "tutorial/screens/UIMissionController.h"
#include "ui/animation/ZavSequenceManager.h"

using namespace ZUNO::FTUE;

namespace {

// Puts the mission views through UIMissionController and reads back the labels, positions, alphas
// and sound counts that result. Collect makes the mission data, and the MissionViews fixture
// registers the view templates, creates the controller and initialises it before a case begins.
// The cases call the controller, advance the harness by frames or seconds, and compare the state
// on both sides of the moment an animation is due. The last case uses the driving scene with
// loaded English texts instead, because whether a label fits depends on the real words and the
// screen size.
MissionData Collect(int count)
{
    MissionData data;
    data.missionID = "collect";
    // The labels in MissionViews show a key as it stands, so the start card is expected to read
    // Rocks.
    data.missionNameKey = "Rocks";
    data.missionGoalKey = "Crash the rocks";
    data.missionType = MissionType::Destruction;
    data.progressType = MissionProgressType::Collection;
    // Becomes the total on the board: Collect(7) is shown as /7 and Collect(3) as /3.
    data.numItemsToCollect = count;
    return data;
}

// A new fixture is built for each case, so sound counts start from zero and hold only what that
// case played.
struct MissionViews : ::testing::Test {
    GameHarness harness;
    // Built on the harness, so it has to stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    AudioRig audio{harness};
    UIMissionController* ui = nullptr;

    void SetUp() override
    {
        ZavSequenceManager::CustomAwake(harness.engine(), 500, 100);   // the game's interface tween set-up
        // The templates have to be known before Initialize, so that the controller can find its
        // views.
        RegisterMissionScreens(harness.engine());
        ui = &harness->CreateGameObject("MissionUI").AddComponent<UIMissionController>();
        ui->Initialize();
        // A fatal failure in SetUp keeps the test body from running, so the cases can use these
        // four pointers without checking them.
        ASSERT_TRUE(ui->missionBoard && ui->startMissionScreen && ui->endMissionScreen && ui->uiMissionWinLoseScreen);
    }
    UIMissionBoard& board() { return *ui->missionBoard; }
    const Text& counter() { return *board().lbCurrentProgress; }
    // The collapse button's place is read as the slide position: 0 when the board is open, below
    // -300 when it is collapsed, and in between while it slides.
    float PanelX() { return board().btnCollapse->GetComponent<RectTransform>()->anchoredPosition().x; }
    // A running total, not a count since the last check: an unchanged number after a step means
    // that the step played nothing.
    int Starts(const char* sound) const { return audio.StartsOf(sound); }
};

}  // namespace

// The progress sound tells an animated change from an immediate one: the 3 raises its total to 1,
// while the later 0 and the 5 on a collapsed board leave it there.
TEST_F(MissionViews, ProgressZeroIsWrittenWhiteAtOnceAndOtherValuesAnimateInYellow)
{
    ui->ShowMissionBoard(Collect(7));
    harness.seconds(1.0);
    EXPECT_EQ(board().lbTotalProgress->text(), "/7");

    ui->UpdateMissionProgress(3);
    harness.frames(1);
    // One frame in, the 3 is only stored while the label still reads 0. Once the label has taken
    // it over, the pending value is -1 again, which means that nothing waits.
    EXPECT_EQ(board().pendingNewProgress(), 3);
    EXPECT_EQ(counter().text(), "0") << "the new count waits for its moment in the animation";
    EXPECT_EQ(Starts("SFX_MissionBoard_progress"), 1);
    harness.seconds(0.5);
    EXPECT_EQ(counter().text(), "3");
    EXPECT_EQ(counter().color(), UIMissionBoard::torvaneYellow);
    EXPECT_EQ(board().pendingNewProgress(), -1);

    ui->UpdateMissionProgress(0);
    harness.frames(1);
    EXPECT_EQ(counter().text(), "0");
    EXPECT_EQ(counter().color(), Color::white());
    EXPECT_EQ(Starts("SFX_MissionBoard_progress"), 1) << "zero is written without the animation";

    ui->StandbyMission();
    // Gives the collapse time to finish, since the next update is meant to meet a board at rest.
    harness.seconds(0.5);
    ui->UpdateMissionProgress(5);
    harness.frames(1);
    EXPECT_EQ(counter().text(), "5") << "a collapsed board takes the count at once";
    EXPECT_EQ(Starts("SFX_MissionBoard_progress"), 1);
}

TEST_F(MissionViews, CollapsingWhileTheBoardComesInIsInstantAndASettledBoardCollapsesAnimated)
{
    ui->ShowMissionBoard(Collect(3));
    // Two frames leave the entrance still running, which is what makes this first collapse jump
    // instead of slide.
    harness.frames(2);
    ui->StandbyMission();
    // Read with no frame in between, so only a move made inside StandbyMission can give this
    // value. It is also the target for the animated collapse further down.
    const float collapsedX = PanelX();
    EXPECT_LT(collapsedX, -300.0f) << "at the collapsed place within the call";
    EXPECT_TRUE(board().collapsed());

    ui->ReactivateMission();
    harness.seconds(0.5);
    EXPECT_FLOAT_EQ(PanelX(), 0.0f);
    ui->StandbyMission();
    harness.frames(2);
    // The collapsed place has a negative x, so a larger value means that the slide has not
    // arrived; half a second later the two are equal.
    EXPECT_GT(PanelX(), collapsedX) << "on its way";
    harness.seconds(0.5);
    EXPECT_FLOAT_EQ(PanelX(), collapsedX);
    // The instant collapse counts as well as the animated one, so the sound does not depend on the
    // slide.
    EXPECT_EQ(Starts("SFX_MissionBoard_Collapse"), 2);
    EXPECT_EQ(Starts("SFX_MissionBoard_Expand"), 1);
}

// Only a tap on the collapsed board is reported; the board ignores a second showing, and a second hide.
TEST_F(MissionViews, ATapOnTheCollapsedBoardAsksToReactivateTheMission)
{
    int hidden = 0;
    UIMissionBoard::sequenceHidden.Add(EventKey::Explicit(&hidden), [&] { ++hidden; });
    int asked = 0;
    UIMissionController::UserReactivatedMission.Add(EventKey::Explicit(&asked), [&] { ++asked; });
    ui->ShowMissionBoard(Collect(3));
    harness.seconds(1.0);
    // The different total makes an ignored showing visible: had the second call been taken, the
    // label would read /9.
    MissionData other = Collect(9);
    ui->ShowMissionBoard(other);
    EXPECT_EQ(board().lbTotalProgress->text(), "/3");
    board().btnCollapse->Press();
    EXPECT_EQ(asked, 0);
    // No frame passes before the press, so the board has to count as collapsed from this call on,
    // not from the end of its slide.
    ui->StandbyMission();
    board().btnCollapse->Press();
    EXPECT_EQ(asked, 1);
    // The checks follow with no time advanced, so hiding a collapsed board raises its event within
    // the call. The second call finds no board showing and adds nothing.
    ui->HideMissionBoard();
    ui->HideMissionBoard();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(ui->isShowingMissionBoard());
}

TEST_F(MissionViews, CompletingTheBoardRunsTheFinishOneSecondAfterItsAnimationThenHidesIt)
{
    int hidden = 0;
    UIMissionBoard::sequenceHidden.Add(EventKey::Explicit(&hidden), [&] { ++hidden; });
    ui->ShowMissionBoard(Collect(3));
    harness.seconds(1.0);
    EXPECT_EQ(ui->GetMissionBoardState(), UIMissionBoard::State::active);
    int finished = 0;
    ui->CompleteMissionBoard([&] { ++finished; });
    // The finish is due at 0.6 + 1 = 1.6 s. This stops short of it, and the next 0.4 s bring the
    // total to 1.8 s, past it.
    harness.seconds(1.4);
    EXPECT_EQ(finished, 0) << "the animation (0.6 s) and the hold (1 s) are not over";
    harness.seconds(0.4);
    EXPECT_EQ(finished, 1);
    // The state is already inactive when the finish has run, but the hide still needs time, so its
    // event is checked half a second later.
    EXPECT_EQ(ui->GetMissionBoardState(), UIMissionBoard::State::inactive);
    harness.seconds(0.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(ui->isShowingMissionBoard());
    EXPECT_FLOAT_EQ(board().rootCanvasGroup->alpha(), 0.0f);
}

// A card finishes once, after its in and out animations, also while the game is frozen under it; a skip finishes
// at once and the later end of the in animation finds nothing to run.
TEST_F(MissionViews, CardsRunTheirFinishOnceAfterTheirAnimationsOrAtOnceWhenSkipped)
{
    // At a scale of 0 only animations on unscaled time move; a card tied to game time would leave
    // intro at 0 for good.
    harness->time().SetTimeScale(0.0f);
    int intro = 0;
    ui->ShowStartMissionScreen(Collect(3), [&] { ++intro; });
    EXPECT_TRUE(ui->startMissionScreen->isShown());
    EXPECT_EQ(ui->startMissionScreen->lbMissionName->text(), "Rocks");
    EXPECT_EQ(Starts("SFX_Mission_intro"), 1);
    // The card is still up at 1.5 s and gone at 3.5 s in total, so its finish has to fall between
    // the two.
    harness.seconds(1.5);
    EXPECT_EQ(intro, 0);
    harness.seconds(2.0);
    EXPECT_EQ(intro, 1);
    EXPECT_FALSE(ui->startMissionScreen->isShown());

    int ended = 0;
    ui->ShowEndMissionScreen([&] { ++ended; }, true);
    EXPECT_EQ(ui->endMissionScreen->endText[0]->text(), "str_mission_well_done");
    // Skip runs the finish within the call, so ended is 1 with no time advanced. The 4 s that
    // follow outlast the card's animations and would bring a second run to light.
    ui->endMissionScreen->Skip();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(ui->endMissionScreen->isShown());
    harness.seconds(4.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(MissionViews, TheRetryCardAnswersAfterTheButtonsHaveFadedAndTheCardHasGone)
{
    harness->time().SetTimeScale(0.0f);
    struct Case { const char* button; bool retry; };
    for (const Case c : {Case{"RetryAcceptButton", true}, Case{"RetryDeclineButton", false}}) {
        SCOPED_TRACE(c.button);
        // The callback writes here by reference, so the list has to live until the round's last
        // wait is over.
        std::vector<bool> answers;
        ui->ShowRetryMissionScreen([&](bool retry) { answers.push_back(retry); });
        EXPECT_EQ(ui->endMissionScreen->endText[0]->text(), "str_mission_try_again_text");
        harness.seconds(3.0);
        EXPECT_TRUE(answers.empty()) << "the card waits for a button";
        UIMissionRetryButton& buttons = *ui->endMissionScreen->retrybutton;
        Button& button = c.retry ? *buttons.acceptButton : *buttons.declineButton;
        // Makes sure that the pointer and the named button agree; with the two swapped, the answer
        // below would prove nothing.
        ASSERT_EQ(button.name(), c.button);
        button.Press();
        // The repeated press is intended: it comes before any frame has passed and must not add a
        // second answer.
        button.Press();
        // At 0.45 s no answer may have come, and at 0.95 s in total it must be there with the card
        // gone.
        harness.seconds(0.45);
        EXPECT_TRUE(answers.empty()) << "the buttons are still fading";
        harness.seconds(0.5);
        EXPECT_EQ(answers, std::vector<bool>{c.retry});
        EXPECT_FALSE(ui->endMissionScreen->isShown());
        harness.seconds(1.0);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(MissionViews, TheWinBannerPlaysTheWinSoundAndTheLoseBannerNone)
{
    struct Case { bool win; const char* text; int sounds; };
    // The sound total runs on across both rounds, so the lose row expects 1 as well: the win's
    // single start, with none added.
    for (const Case c : {Case{true, "str_mission_win", 1}, Case{false, "str_mission_lose", 1}}) {
        SCOPED_TRACE(c.text);
        int done = 0;
        ui->ShowUIMissionWinLoseScreen([&] { ++done; }, c.win);
        UIMissionWinLoseScreen& banner = *ui->uiMissionWinLoseScreen;
        EXPECT_EQ(banner.textLabel[0]->text(), c.text);
        // The banner is fully opaque within the call, before any frame; 2 s later it has run its
        // finish and faded to 0.
        EXPECT_FLOAT_EQ(banner.canvasGroup->alpha(), 1.0f);
        EXPECT_EQ(Starts("SFX_Win"), c.sounds);
        harness.seconds(2.0);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(banner.canvasGroup->alpha(), 0.0f);
    }
}

// The card's animation throws the confetti only for an end card that asked for it; both animation systems reach
// the card and the board by operation name.
TEST_F(MissionViews, AnimationEventsThrowConfettiOnlyWhenAskedAndLandThePendingCount)
{
    struct Case { bool confetti; bool plays; };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.confetti);
        UIMissionOutro& card = *ui->endMissionScreen;
        // Both rounds use the same card, so particles still playing from the first would spoil the
        // second. Clearing them leaves the message as the only thing that can start them.
        card.psConfetti->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        ui->ShowEndMissionScreen(nullptr, c.confetti);
        // The return value only says that the name was recognised, and it is true even when no
        // confetti is thrown; isPlaying shows the effect.
        EXPECT_TRUE(card.OnMessage("ThrowConfetti"));
        EXPECT_EQ(card.psConfetti->isPlaying(), c.plays);
        harness.seconds(4.0);
    }
    ui->ShowRetryMissionScreen(nullptr);
    EXPECT_TRUE(ui->endMissionScreen->OnMessage("ThrowConfetti"));
    EXPECT_FALSE(ui->endMissionScreen->psConfetti->isPlaying()) << "a try-again card has no confetti";

    ui->ShowMissionBoard(Collect(4));
    harness.seconds(1.0);
    ui->UpdateMissionProgress(2);
    harness.frames(1);
    // The 2 is still pending one frame after the update, and the message writes it at once,
    // without waiting for its moment in the animation.
    EXPECT_TRUE(board().OnMessage("SequenceCallback_ChangeProgressNumber"));
    EXPECT_EQ(counter().text(), "2");
    EXPECT_FALSE(board().OnMessage("NextSound"));
}

// Without a text for its key the end card keeps what its labels showed.
TEST_F(MissionViews, TheEndCardKeepsItsLabelsWhenTheWinKeyHasNoText)
{
    UIMissionOutro& card = *ui->endMissionScreen;
    // A text that no key here produces, so finding it afterwards means that the label was not
    // written.
    card.endText[0]->SetText("earlier");
    card.winKey = "";
    ui->ShowEndMissionScreen(nullptr, false);
    EXPECT_EQ(card.endText[0]->text(), "earlier");
}

namespace {
// Takes the parts by value, so only the copy is changed. The texts are passed as a plain pointer
// and have to outlive whatever uses the result.
GameHostParts WithTexts(GameHostParts parts, LocalisationPackage* texts)
{
    parts.localisation = texts;
    return parts;
}
}  // namespace

// Under the driving HUD with the game's English texts, every label of the four views fits its rectangle at both
// common screen sizes, with long mission names and goals.
TEST(MissionViewLabels, EveryLabelOfTheMissionViewsFitsAtBothScreenSizes)
{
    DriveRun drive;
    LocalisationPackage texts{DefaultAssetsDir() + "/localization", "en_US", drive.engine().log()};
    // Declared after texts and so destroyed before it, which keeps the package alive for as long
    // as the scope refers to it.
    GameHostScope scope{WithTexts(GameHost::parts(), &texts)};
    drive.harness().Spawn<LocalizationManager>();
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    // The driving scene brings its own controller, so it is fetched here instead of created.
    UIMissionController* ui = UIMissionController::instance();
    ASSERT_NE(ui, nullptr);
    ui->Initialize();
    // A total of 12 and a progress of 10 give both counter labels two digits, wider than the
    // single digits of the other cases.
    MissionData data = Collect(12);
    data.missionNameKey = "Demolition on the airport road";
    data.missionGoalKey = "Crash through every rock pile";
    ui->ShowMissionBoard(data);
    ui->UpdateMissionProgress(10);
    ui->ShowStartMissionScreen(data, nullptr);
    // The retry card is the end card's view in another form, so this also puts its two buttons up
    // for measuring.
    ui->ShowRetryMissionScreen(nullptr);
    ui->ShowUIMissionWinLoseScreen(nullptr, true);
    // A longer wait would lose the banner, which has faded out by 2 s.
    drive.harness().seconds(1.0);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        std::vector<LabelOverflow> found = FindOverflowingLabels(drive.engine(), *UiSystem::Of(drive.engine()), width, height);
        // The search covers the whole interface, the HUD included, so labels outside the mission
        // views are dropped before the check.
        std::erase_if(found, [](const LabelOverflow& label) { return label.path.find("P_UI_Mission") == std::string::npos; });
        EXPECT_TRUE(found.empty()) << Describe(found);
    }
    // English words prove that the package was in use. With keys on the labels, the fit measured
    // above would say nothing about the game's texts.
    EXPECT_EQ(ui->endMissionScreen->retrybutton->acceptText->text(), "Retry");
    EXPECT_EQ(ui->uiMissionWinLoseScreen->textLabel[0]->text(), "MISSION COMPLETE");
}
