// The pause screens and their widgets on a real drive: the controls choice, the button column, the return-home
// warning and the garage hand-off, the ways out, "more games" and the slide-in under the paused clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriveRun.h"
#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/UIControl.h"
#include "actionphase/driving/UIControlsHut.h"
#include "actionphase/driving/UIGetCreditsHut.h"
#include "actionphase/driving/UIMoreGamesBtn.h"
#include "actionphase/driving/UIPause.h"
#include "actionphase/driving/UIPauseButtonsAdjustement.h"
#include "actionphase/driving/UIPauseChallenge.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "actionphase/hud/UIReturnHomeWarningPopup.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "actionphase/hud/UIToUnlockRequirement.h"
#include "frame/Conversor.h"
#include "frame/GameHost.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/ManagerPopups.h"
#include "playerdata/FTUE_Persistent.h"
#include "monetization/store/UIBonification.h"
#include "monetization/store/ShopTab.h"
#include "monetization/store/UIStore.h"
#include "platform/links.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "playerdata/CarInfo.h"
#include "playerdata/DistanceRewardInfo.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/ManagerRewards.h"
#include "tutorial/missions/Mission.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"
#include "ui/navigation/UINavigationManager.h"
#include "actionphase/hud/UISnapScrollAutoPage.h"
#include "platform/ui_scroll_snap.h"
#include "ui/widgets/PauseButtonAnimation.h"
#include "world/lighting/DayNightManagerHD.h"

namespace {
struct PausedDrive {
    explicit PausedDrive(std::vector<GarageRow> rows = {FirstCarRow("car_005")}) : drive(std::move(rows))
    {
        drive.LoadDrive();
        drive.harness().frames(1);
        hud = UIActionPhaseLogic::instance()->uiHud();
    }
    UIPause* OpenPause()
    {
        drive.harness().seconds(0.6);   // past the door's input breath
        hud->GoToPause();
        drive.harness().frames(3);
        return dynamic_cast<UIPause*>(UINavigationManager::instance()->GetCurrentScreen());
    }
    UIControl& Option(ControlType type)
    {
        for (UIControl* option : drive.engine().FindObjectsOfType<UIControl>()) {
            if (option->control == type) return *option;
        }
        throw std::runtime_error("no option");
    }

    DriveRun drive;
    UIHUD* hud = nullptr;
};

struct RecordingLinks : LinkOpener {
    LinkOpen OpenURL(const std::string& url) override
    {
        opened.push_back(url);
        return {true, {}};
    }
    std::vector<std::string> opened;
};
}  // namespace

// A saved Default_buttons shows Buttons chosen; choosing Buttons then saves it without a fade, and choosing
// another option fades both over 0.15 s of real time, though the game clock stands still under the pause.
TEST(UIControlsHut, TheChoiceShowsTheSavedControlAndFadesOnRealTimeToANewOne)
{
    PausedDrive run;
    PlayerInfo_DAO& record = run.drive.profileRun.record();
    record.SetControlType(ControlType::Default_buttons);
    ASSERT_NE(run.OpenPause(), nullptr);
    UIControl& buttons = run.Option(ControlType::Buttons);
    UIControl& wheel = run.Option(ControlType::Wheel);
    EXPECT_TRUE(buttons.selected);
    EXPECT_FALSE(wheel.selected);
    EXPECT_EQ(buttons.sprite->color(), Color::white());
    EXPECT_EQ(wheel.sprite->color(), wheel.colorFadeout);

    buttons.OnClick();
    EXPECT_EQ(record.controlType(), ControlType::Buttons);
    run.drive.harness().frames(1);
    EXPECT_EQ(buttons.sprite->color(), Color::white()) << "no fade for the option already shown";

    wheel.OnClick();
    EXPECT_EQ(record.controlType(), ControlType::Wheel);
    run.drive.harness().seconds(0.05);
    EXPECT_NE(wheel.sprite->color(), wheel.colorFadeout);
    EXPECT_NE(wheel.sprite->color(), Color::white()) << "part way";
    run.drive.harness().seconds(0.2);
    EXPECT_TRUE(wheel.selected);
    EXPECT_FALSE(buttons.selected);
    EXPECT_EQ(wheel.sprite->color(), Color::white());
    EXPECT_EQ(buttons.sprite->color(), buttons.colorFadeout);
}

TEST(UIPauseButtonsAdjustement, VisibleButtonsShareTheHeightAndWidenDownTheColumnHiddenOnesAreParked)
{
    DriveRun drive;
    GameObject& column = drive.engine().CreateGameObject("Column");
    column.AddComponent<RectTransform>().SetSizeDelta({300.0f, 600.0f});
    UIPauseButtonsAdjustement& layout = column.AddComponent<UIPauseButtonsAdjustement>();
    const float widths[] = {100.0f, 0.0f, 100.0f, 100.0f};
    std::vector<RectTransform*> rows;
    for (float width : widths) {
        GameObject& row = drive.engine().CreateGameObject("Row", column.transform());
        RectTransform& rect = row.AddComponent<RectTransform>();
        rect.SetSizeDelta({width, 50.0f});
        rows.push_back(&rect);
    }
    layout.RelocateButtons();
    EXPECT_EQ(layout.activeButtons, 3);
    struct Expected { Vector2 size, position; };
    const Expected expected[] = {{{300.0f, 200.0f}, {0.0f, 0.0f}},
                                 {{-1.0f, -1.0f}, {-1.0f, -1.0f}},
                                 {{323.2f, 200.0f}, {0.0f, -200.0f}},
                                 {{346.4f, 200.0f}, {0.0f, -400.0f}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->anchorMin(), Vector2(1.0f, 1.0f));
        EXPECT_NEAR(rows[i]->sizeDelta().x, expected[i].size.x, 1e-3f);
        EXPECT_NEAR(rows[i]->sizeDelta().y, expected[i].size.y, 1e-3f);
        EXPECT_EQ(rows[i]->anchoredPosition(), expected[i].position);
    }
}

// Confirming closes the popup first and then runs the action; without an action it only closes.
TEST(UIReturnHomeWarningPopup, ConfirmingClosesThePopupBeforeTheActionRuns)
{
    PausedDrive run;
    ASSERT_NE(run.OpenPause(), nullptr);
    UINavigationManager& navigation = *UINavigationManager::instance();
    for (const bool withAction : {true, false}) {
        SCOPED_TRACE(withAction);
        auto* popup = navigation.ShowPopUp<UIReturnHomeWarningPopup>();
        ASSERT_NE(popup, nullptr);
        run.drive.harness().seconds(1.0);
        ASSERT_EQ(navigation.GetCurrentPopUp(), popup);
        bool openWhenRun = true;
        bool ran = false;
        popup->action = nullptr;
        if (withAction) popup->action = [&] { ran = true; openWhenRun = navigation.GetCurrentPopUp() == popup; };
        popup->YesButton();
        run.drive.harness().seconds(1.0);
        EXPECT_EQ(ran, withAction);
        if (withAction) {
            EXPECT_FALSE(openWhenRun);
        }
        EXPECT_EQ(navigation.GetCurrentPopUp(), nullptr);
    }
}

TEST(UIShowVehicleToUnlock, APlainHandOffLeavesThePurchaseFieldsEmptyAndAPurchaseSetsThemAll)
{
    DriveRun drive;
    auto& plain = drive.engine().CreateGameObject("Carrier").AddComponent<UIShowVehicleToUnlock>();
    plain.Init(CarID::car_005, true);
    EXPECT_EQ(plain.carID, CarID::car_005);
    EXPECT_TRUE(plain.goToCustomize);
    EXPECT_FALSE(plain.isPurchase);
    EXPECT_TRUE(plain.skin.empty());
    EXPECT_EQ(plain.price, 0);
    auto& bought = drive.engine().CreateGameObject("Carrier").AddComponent<UIShowVehicleToUnlock>();
    bought.InitPurchase(CarID::car_006, "skin_06", true, false, 900);
    EXPECT_TRUE(bought.isPurchase);
    EXPECT_TRUE(bought.goToCustomize);
    EXPECT_EQ(bought.skin, "skin_06");
    EXPECT_TRUE(bought.hasCar);
    EXPECT_FALSE(bought.hasSkin);
    EXPECT_EQ(bought.price, 900);
}

// A second tap on the garage button while the scene change starts is dropped.
TEST(UIPause, TheGarageLoadsOnceForTwoQuickTaps)
{
    PausedDrive run;
    UIPause* pause = run.OpenPause();
    ASSERT_NE(pause, nullptr);
    std::vector<std::string> access;
    ManagerAnalytics::Analytic_MainMenu_Access.Add(EventKey::Explicit(&access),
                                                   [&access](const std::string& where) { access.push_back(where); });
    ManagerAnalytics::queuedEvents.clear();
    pause->GoToMainmenu();
    pause->GoToMainmenu();
    EXPECT_EQ(access, std::vector<std::string>{"pause_menu"});
    EXPECT_EQ(ManagerScenes::instance()->GetCurrentScene(), Scenes::LA_01_GarageMenu_01);
    ManagerAnalytics::Analytic_MainMenu_Access.Remove(EventKey::Explicit(&access));
}

TEST(UIPause, LeavingOutsideAChallengeReportsNoneAndReloadsTheDrive)
{
    PausedDrive run;
    UIPause* pause = run.OpenPause();
    ASSERT_NE(pause, nullptr);
    ManagerAnalytics::queuedEvents.clear();
    pause->GoToActionPhase();
    for (const ManagerAnalytics::QueuedEvent& event : ManagerAnalytics::queuedEvents) {
        EXPECT_STRNE(ManagerAnalytics::EventName(event.type), "challenge_ends");
    }
    run.drive.harness().seconds(1.0);
    EXPECT_EQ(ManagerScenes::instance()->GetCurrentScene(), Scenes::LV_02Game);
}

// Leaving a running challenge reports it left with the run's whole seconds, before the drive reloads.
TEST(UIPause, LeavingDuringAChallengeReportsItLeftWithTheRunsWholeSeconds)
{
    PausedDrive run;
    UIPause* pause = run.OpenPause();
    ASSERT_NE(pause, nullptr);
    ChallengeInGameManager& challenge =
        run.drive.engine().CreateGameObject("Challenge").AddComponent<ChallengeInGameManager>();
    challenge.challengeID = ChallengeID::radar_2;
    challenge.chronometer.elapsedTime = 12.7f;
    ManagerAnalytics::queuedEvents.clear();
    pause->GoToActionPhase();
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].type, ManagerAnalytics::EventType::challenge_ends);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].parameters,
              (ManagerAnalytics::EventParameters{{"challenge_id", AnalyticsValue::EnumMember(*EnumName(static_cast<ChallengeID>(2)))}, {"challenge_score", 12},
                                                 {"challenge_progress", 0}, {"challenge_result", "leave"}}));
}

// Showing the screen asks the popup scheduler at "pause" (using up its one-off skip); the rate-us button, refreshed
// on every configuration, rates once per tap and opens the store page.
TEST(UIPause, ShowingAsksForThePausePopupAndRateUsRatesOncePerTap)
{
    PausedDrive run;
    RecordingLinks links;
    GameHostParts parts = GameHost::parts();
    parts.links = &links;
    GameHostScope scope(parts);
    ManagerPopups* popups = &run.drive.engine().CreateGameObject("ManagerPopups").AddComponent<ManagerPopups>();
    popups->dontShowNow = true;
    UIPause* pause = run.OpenPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(popups->dontShowNow);
    pause->rateUsButton.Refresh();
    ASSERT_TRUE(pause->rateUsButton.button);
    EXPECT_TRUE(pause->rateUsButton.content->activeSelf());
    pause->rateUsButton.button->onClick.Raise();
    EXPECT_TRUE(run.drive.profileRun.record().rateUsclicked());
    EXPECT_EQ(links.opened, std::vector<std::string>{popups->storePageURL});
}

// The leave button shows only while a tutorial mission runs; leaving one reports no challenge.
// The leave-mission button shows while a tutorial mission runs; pressing it abandons the mission without reward
// (its saved state stays as it was), closes the pause and gives the entry points back.
TEST(UIPause, TheLeaveButtonShowsWhileATutorialMissionRunsAndAbandonsIt)
{
    PausedDrive run;
    Engine& engine = run.drive.engine();
    engine.RegisterTemplate("LeaveTestMission", [](GameObject& root) {
        root.AddComponent<ZUNO::FTUE::Mission>().data.missionID = "leave_test";
    });
    auto record = std::make_shared<FTUE_Persistent>();
    record->DAOFTUE.SetMissionState("leave_test", MissionState::State::InProgress);
    run.drive.profileRun.save.manager->Add_PersistentData(record);
    auto& missions = engine.CreateGameObject("Missions").AddComponent<TutorialMissionsSceneController>();
    missions.missionPrefabs = {"LeaveTestMission"};
    GameObject& entryPoint = engine.CreateGameObject("EntryPoint");
    missions.missionEntryPoints = {Ref<GameObject>(entryPoint)};
    UIPause* pause = run.OpenPause();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->leaveMissionButton);
    EXPECT_FALSE(pause->leaveMissionButton->activeSelf()) << "no mission started";
    pause->GoToGame();
    run.drive.harness().seconds(1.0);
    missions.StartMission(0);
    ASSERT_TRUE(missions.IsMissionActive());
    EXPECT_FALSE(entryPoint.activeSelf());
    ASSERT_EQ(run.OpenPause(), pause);
    ASSERT_TRUE(pause->leaveMissionButton->activeSelf());

    pause->leaveMissionButton->GetComponent<Button>()->Press();
    run.drive.harness().frames(3);
    EXPECT_FALSE(missions.IsMissionActive());
    EXPECT_EQ(engine.FindObjectOfType<ZUNO::FTUE::Mission>(), nullptr);
    EXPECT_TRUE(entryPoint.activeSelf());
    EXPECT_NE(UINavigationManager::instance()->GetCurrentScreen(), pause);
    EXPECT_EQ(record->DAOFTUE.GetMissionState("leave_test"), MissionState::State::InProgress);
}

// With no car left to unlock by distance the right panel hides and no rows are shown.
// The pause screen's store button opens the store over the paused drive, with its cards and the shared top bar;
// going back leaves the drive paused on the pause screen.
TEST(UIPause, TheStoreButtonOpensTheStoreOverThePausedDriveAndBackReturnsToThePause)
{
    PausedDrive run;
    UIPause* pause = run.OpenPause();
    ASSERT_NE(pause, nullptr);
    UINavigationManager& navigation = *UINavigationManager::instance();
    Button* storeButton = nullptr;
    for (Button* button : run.drive.engine().FindObjectsOfType<Button>()) {
        if (button->gameObject().name() == "GoToStoreButton") storeButton = button;
    }
    ASSERT_NE(storeButton, nullptr);
    storeButton->Press();
    run.drive.harness().frames(3);
    auto* store = dynamic_cast<UIStore*>(navigation.GetCurrentScreen());
    ASSERT_NE(store, nullptr) << "the store opens in the drive";
    EXPECT_NE(store->GetComponentInChildren<ShopTab>(), nullptr) << "with its tabs";
    ASSERT_EQ(store->topBars.size(), 1u);
    EXPECT_TRUE(store->topBars.front()->gameObject().activeInHierarchy()) << "and the top bar to leave it";
    EXPECT_EQ(ActionPhaseLogic::instance()->gameState, ActionPhaseLogic::GameState::Paused);

    navigation.Back();
    run.drive.harness().frames(3);
    EXPECT_EQ(navigation.GetCurrentScreen(), pause);
    EXPECT_EQ(ActionPhaseLogic::instance()->gameState, ActionPhaseLogic::GameState::Paused);
}

TEST(UIPause, WithoutANextCarTheRightPanelHides)
{
    PausedDrive run;
    UIPause* pause = run.OpenPause();
    ASSERT_NE(pause, nullptr);
    ASSERT_EQ(pause->carToUnlock, nullptr);
    ASSERT_TRUE(pause->uiGarageRequirements);
    EXPECT_EQ(pause->uiGarageRequirements->currentIndex, 0);
    if (GameObject* panel = pause->rightPanel.get()) {
        EXPECT_FALSE(panel->activeSelf());
    }
}

// The next car that unlocks by distance shows how far is left to drive, in the player's unit, with the check box
// still open.
TEST(UIPause, TheNextCarShowsTheDistanceLeftToDrive)
{
    PausedDrive run({FirstCarRow("car_005"),
                     {.car_id = "car_006", .is_active = true, .garage_order = 2, .meters = 20000, .unlock_1 = "meters"}});
    UIPause* pause = run.OpenPause();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->carToUnlock, nullptr);
    ASSERT_TRUE(pause->distanceRequirement);
    const UIToUnlockRequirement& row = *pause->distanceRequirement;
    EXPECT_EQ(row.requirement, RequirementType::distance);
    EXPECT_EQ(row.carInfo, pause->carToUnlock);
    EXPECT_EQ(row.lbRequirement->text().rfind("20.00 KM ", 0), 0u) << row.lbRequirement->text();
    EXPECT_EQ(row.spCheckbox->sprite(), row.spCheckboxUnpass);
}

// The progress cards turn by themselves on real time while the game stands paused, the last back to the first.
TEST(UIPause, TheProgressCarouselTurnsItsCardsWhileTheGameIsPaused)
{
    PausedDrive run;
    UIPause* pause = run.OpenPause();
    ASSERT_NE(pause, nullptr);
    ScrollSnap* snap = nullptr;
    for (ScrollSnap* candidate : run.drive.engine().FindObjectsOfType<ScrollSnap>()) {
        if (candidate->GetComponent<UISnapScrollAutoPage>()) snap = candidate;
    }
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->screenCount(), 3);
    std::vector<int> pages;
    run.drive.harness().seconds(0.5);
    for (int turn = 0; turn < 3; ++turn) {
        run.drive.harness().seconds(3.0);
        pages.push_back(snap->currentScreen());
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(pause->info.distanceInfo->transform().parent()->parent(), &snap->content->transform());
}

// Only a safe https link goes to the opener; anything else is refused with an error line.
TEST(UIMoreGamesBtn, OpensTheStoreSearchLinkOnlyWhenItIsASafeHttpsLink)
{
    DriveRun drive;
    RecordingLinks links;
    GameHostParts parts = GameHost::parts();
    parts.links = &links;
    GameHostScope scope(parts);
    UIMoreGamesBtn& button = drive.engine().CreateGameObject("MoreGames").AddComponent<UIMoreGamesBtn>();
    EXPECT_TRUE(button.OnTap());
    button.storeSearchURL = "file:///etc/passwd";
    EXPECT_FALSE(button.OnTap());
    button.storeSearchURL = "https://store.example/search?q=a b";
    EXPECT_FALSE(button.OnTap());
    EXPECT_EQ(links.opened, std::vector<std::string>{UIMoreGamesBtn::defaultStoreSearchURL});
    EXPECT_TRUE(drive.engine().log().Contains("not a safe https link"));
}

// The slide-in runs on real time: under the paused clock it ends after its half second, with the buttons on the
// layout's places.
TEST(PauseButtonAnimation, TheSlideInEndsWhileTheGameIsPaused)
{
    PausedDrive run;
    UIPause* pause = run.OpenPause();
    ASSERT_NE(pause, nullptr);
    run.drive.engine().time().SetTimeScale(ActionPhaseLogic::kPausedTimeFactor);   // the pause's game factor
    PauseButtonAnimation& slide = *pause->GetComponentInChildren<PauseButtonAnimation>(true);
    run.drive.harness().seconds(0.7);   // the slide the screen started when it showed
    ASSERT_FALSE(slide.finishPos.empty());
    for (int i = 0; i < slide.transform().childCount(); ++i) {
        EXPECT_NEAR(slide.transform().GetChild(i)->localPosition().x, slide.finishPos[static_cast<std::size_t>(i)], 1.0f);
    }
}

// The two developer buttons of the HUD do nothing in a release build.
TEST(UIHUD, TheDeveloperFlipAndDayNightButtonsDoNothingInARelease)
{
    PausedDrive run;
    ASSERT_TRUE(run.drive.UntilCar());
    EXPECT_FALSE(run.hud->upSideDownButtonDEBUG && run.hud->upSideDownButtonDEBUG->activeSelf());
    const Vector3 before = run.drive.driver()->PlayerCar->transform().position();
    const auto state = DayNightManagerHD::GetState();
    run.hud->DEBUG_PUT_CAR_UPSIDEDOWN();
    run.hud->DebugChangeDayNight();
    EXPECT_EQ(run.drive.driver()->PlayerCar->transform().position(), before);
    EXPECT_EQ(DayNightManagerHD::GetState(), state);
}

// The claim button shows only once the reward is reached; claiming, on either pause screen, pays the reward once
// even for two quick taps, opens the reward popup and starts the count again.
template <class Screen>
void ClaimTwiceOn(ActionPhaseLogic::GameState state)
{
    PausedDrive run;
    run.drive.profileRun.config->inGameData->abtest_retention_rewards.rewardsInfo = {
        std::make_shared<DistanceRewardInfo>(RewardType::distance, 3, 1000.0f, 250)};
    ManagerRewards* rewards = &run.drive.harness().Spawn<ManagerRewards>();
    ASSERT_TRUE(rewards->CanInitialize());
    rewards->Initialize(nullptr);
    ASSERT_NE(rewards->distanceRewardInfo, nullptr);
    DistanceRewardInfo& reward = *rewards->distanceRewardInfo;
    reward.persistentData()->SetDistanceLeft(0.0f);
    run.drive.harness().seconds(0.6);
    run.drive.driver()->gameState = state;
    run.hud->GoToPause();
    run.drive.harness().frames(3);
    auto* pause = dynamic_cast<Screen*>(UINavigationManager::instance()->GetCurrentScreen());
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->distanceReward.distanceRewardClaimButton->activeSelf());
    EXPECT_FALSE(pause->distanceReward.distanceRewardGO->activeSelf());

    const int before = run.drive.profileRun.record().totalSoftCurrency();
    pause->ClaimDistanceReward();
    pause->ClaimDistanceReward();
    EXPECT_EQ(run.drive.profileRun.record().totalSoftCurrency(), before + reward.reward);
    EXPECT_FALSE(reward.persistentData()->readyToClaim());
    EXPECT_FALSE(pause->distanceReward.distanceRewardClaimButton->activeSelf());
    EXPECT_TRUE(pause->distanceReward.distanceRewardGO->activeSelf());
    run.drive.harness().frames(3);
    UINavigationManager& navigation = *UINavigationManager::instance();
    UIBonification* popup = navigation.GetPopUp<UIBonification>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(navigation.GetCurrentPopUp(), popup);
    EXPECT_EQ(popup->currencyGain, reward.reward);
    EXPECT_EQ(popup->cur_currency, before + reward.reward) << "it counts up to the balance with the reward in it";
    EXPECT_EQ(popup->lbCreditCountText->text(), DAREdovu::Utils::Conversor::GetNumericFormat(before));
}

TEST(UIPause, TheDistanceRewardIsClaimedOnceWhenReached)
{
    ClaimTwiceOn<UIPause>(ActionPhaseLogic::GameState::PlayMode);
}

TEST(UIPauseChallenge, TheDistanceRewardIsClaimedOnceWhenReached)
{
    ClaimTwiceOn<UIPauseChallenge>(ActionPhaseLogic::GameState::ChallengeMode);
}

// The corner offers the starter pack until the record says it is consumed; it looks again after a purchase of the
// starter pack or a remove-ads product, and not after others.
TEST(UIGetCreditsHut, TheCornerSwitchesToTheCreditsLabelAfterTheStarterPackOrRemoveAdsIsBought)
{
    PausedDrive run;
    ASSERT_NE(run.OpenPause(), nullptr);
    UIGetCreditsHut& corner = *run.drive.engine().FindObjectOfType<UIGetCreditsHut>();
    PlayerInfo_DAO& record = run.drive.profileRun.record();
    EXPECT_TRUE(corner.starterpackParent->activeSelf());
    EXPECT_FALSE(corner.lbGetCredits->activeSelf());
    struct Case { StoreItem item; bool switches; };
    const Case cases[] = {{StoreItem::minipack, false}, {StoreItem::remove_ads, true}, {StoreItem::remove_ads_offer, true},
                          {StoreItem::starter_pack, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item));
        record.SetStarterPackConsumed(false);
        corner.Refresh();
        record.SetStarterPackConsumed(true);
        InAppsManager::PurchaseDone.Raise(c.item, false);
        EXPECT_EQ(corner.lbGetCredits->activeSelf(), c.switches);
        EXPECT_EQ(corner.starterpackParent->activeSelf(), !c.switches);
    }
}
