// The daily-reward screens in English: the home carousel's card, the popup with its seven day cards and claim
// buttons, the garage's card, and the popup scheduler offering the popup while a day is claimable.
#include <memory>
#include <string>

#include "HomeFixture.h"
#include "content/pause/PauseScreens.h"
#include "LabelFit.h"
#include "platform/ui_toolkit.h"
#include "customization/model/CarInventory.h"
#include "frontend/garage/UIDailyGarage.h"
#include "frontend/menu/UIDailyCard.h"
#include "frame/TimeDataInfo.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/store/PopupBehaviour.h"
#include "monetization/store/UIBonification.h"
#include "monetization/store/UIDailyReward.h"
#include "monetization/store/UIDailyRewardComplete_PopUp.h"
#include "ui/animation/TopbarTitle.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "monetization/store/UIDailyRewardElement.h"
#include "monetization/ads/UIRewardButtonDailyX2.h"
#include "playerdata/DAO_ApplicationData.h"
#include "playerdata/DailyRewardInfo.h"
#include "playerdata/ManagerRewards.h"

namespace {
using Row = ABTest_daily_reward::Daily_reward_Item;

// A home screen with a fixed seven-day reward calendar, an online clock set to 14 May 2026 and day
// 1 ready to claim. Tests move time on with At, and must then call CheckDailyRewardStatus for the
// calendar to follow.
struct DailyScreens : HomeCards {
    void SetUp() override
    {
        HomeCards::SetUp();
        RegisterPauseScreens(engine());   // the reward popup
        // The rows go in and are parsed before ManagerRewards is spawned. Days 3 and 5 carry two
        // rewards, a skin or a car with a currency beside it; the other days carry one.
        ABTest_daily_reward& daily = RemoteConfig::instance()->inGameData->abtest_daily_reward;
        daily.daily_rewards = {Day(1, "currency_soft", "1000"), Day(2, "currency_soft", "1500"),
                               Day(3, "skin", "Car_001_Skin_04", "currency_soft", "3000"), Day(4, "currency_hard", "1500"),
                               Day(5, "car", "car_004", "currency_hard", "40"), Day(6, "currency_soft", "5000"),
                               Day(7, "currency_hard", "30")};
        ASSERT_TRUE(daily.Initialize(logger).ok());
        internet = TimeManager::instance()->internetTimeUtiliy.get();
        // The device is put online and the date set before the first status check, since an
        // offline calendar blocks its days.
        Online(true);
        At(DateTime(2026, 5, 14, 10, 0, 0));
        rewards = &game->Spawn<ManagerRewards>();
        rewards->Initialize(nullptr);
        rewards->CheckDailyRewardStatus(1.0f);
    }
    // A row without a second reward gets the type "None" and an empty value.
    static Row Day(int day, std::string type1, std::string value1, std::string type2 = "None", std::string value2 = "")
    {
        return {day, std::move(type1), std::move(value1), std::move(type2), std::move(value2), 200 + day};
    }
    // The date is stored together with the realtime reading of this moment, so the time that
    // passed before the call doesn't get added to it.
    void At(const DateTime& time)
    {
        internet->timeFromInternet = time;
        internet->timeWhenTimeUpdated = static_cast<float>(engine().time().realtimeSinceStartup());
    }
    // The reachability probe stays away: the test decides whether the device is online.
    void Online(bool on)
    {
        internet->currentInternetState = on;
        // The next check is put a billion seconds ahead, which no test reaches, so the state set
        // here holds.
        internet->timeToCheckInternet = 1.0e9f;
    }
    // Claims `count` days, one a date, from 14 May on, by the calendar service.
    void ClaimDays(int count)
    {
        for (int i = 0; i < count; ++i) {
            At(DateTime(2026, 5, 14 + i, 10, 0, 0));
            // The check must follow the change of date: it is what makes the new day claimable
            // before the claim below.
            rewards->CheckDailyRewardStatus(1.0f);
            // The popup is not open here, so the reward's amount is prepared by hand before the
            // claim uses it.
            rewards->dailyRewardInfos[static_cast<std::size_t>(i)]->InitializeCurrentRewardPrice();
            rewards->ClaimNextDailyReward();
        }
        // Popups raised by the claims are cleared, so the popup a test opens next is the one on
        // show.
        navigation->ForceUnstackAllPopups();
        game->seconds(1.0);
    }
    // The second of waiting lets the popup finish opening before a test reads its cards and
    // buttons.
    UIDailyReward* OpenPopup()
    {
        UIDailyReward* popup = navigation->ShowPopUp<UIDailyReward>();
        game->seconds(1.0);
        return popup;
    }
    // Days count from 1 and the list from 0: day 5 is item 4. Day 0 is not valid, as it would wrap
    // to a huge index.
    UIDailyRewardElement& Card(UIDailyReward& popup, int day) { return *popup.dailyRewardItems[static_cast<std::size_t>(day - 1)]; }
    // An empty reference counts as off, and only the object's own flag is read, so an active child
    // of a hidden parent is still on.
    static bool On(const Ref<GameObject>& object) { return object && object->activeSelf(); }
    // Gives an empty string when no popup is up, so a test can compare with "" to check that all
    // are closed.
    std::string PopupShown() const
    {
        const NavPopUp* popup = navigation->GetCurrentPopUp();
        return popup ? TypeNameOf(*popup) : std::string();
    }

    InternetTimeUtility* internet = nullptr;
    ManagerRewards* rewards = nullptr;
};
}  // namespace

TEST_F(DailyScreens, TheHomeCardTellsTheDaysLeftAndOpensThePopupOnToday)
{
    ShowHome();
    auto* card = engine().FindObjectOfType<UIDailyCard>();
    ASSERT_NE(card, nullptr) << "the daily card is always in the carousel";
    // The count is seven less the days claimed: 7 here, 6 after one claim, 3 after four.
    EXPECT_EQ(Label(card->lbDaysToClaim), "7 days to the big reward");
    EXPECT_TRUE(On(card->carComponents)) << "the fifth day's car is not had yet";
    EXPECT_FALSE(On(card->coinsComponents));
    // The 40 is the hard currency that comes with the car on day 5; the label is filled although
    // the coins group is hidden.
    EXPECT_EQ(Label(card->coinsAmount), "40");

    card->ClickAction();
    game->seconds(1.0);
    ASSERT_EQ(PopupShown(), "UIDailyReward");
    auto& popup = *navigation->GetPopUp<UIDailyReward>();
    ASSERT_EQ(popup.dailyRewardItems.size(), 7u);
    // Compares addresses, so the current reward must be the very card in the list and not an equal
    // one.
    EXPECT_EQ(popup.currentDailyReward(), &Card(popup, 1));
    EXPECT_EQ(Label(Card(popup, 1).lbDay), "Today");
    EXPECT_TRUE(On(Card(popup, 1).readyToClaimElement));
    // Soft currency gets a thousands separator, unlike the hard currency of day 4 below.
    EXPECT_EQ(Label(Card(popup, 1).lbReward), "1,000");
    EXPECT_EQ(Label(Card(popup, 4).lbReward), "1500") << "hard currency reads as a plain integer";
    EXPECT_EQ(Label(Card(popup, 2).lbDay), "Day 2");
    EXPECT_FALSE(On(Card(popup, 2).readyToClaimElement));
    EXPECT_EQ(Label(Card(popup, 5).daysRemainingTextPro), "7 days to the big reward");
    EXPECT_TRUE(On(popup.claimButton));
    EXPECT_TRUE(On(popup.claimButtonX2));
    EXPECT_FALSE(On(popup.claimCarButton));
    EXPECT_FALSE(On(popup.closeButton));
    EXPECT_FALSE(popup.GetbackButtonAllowed()) << "a claimable day must be claimed";
}

TEST_F(DailyScreens, ClaimingPaysTheDayShowsTheRewardAndClosesWithIt)
{
    ShowHome();
    UIDailyReward* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The claim is measured against the balance at this point, so the profile's starting amount
    // doesn't matter.
    const int before = profile.totalSoftCurrency();
    popup->ClaimButton();
    EXPECT_EQ(profile.totalSoftCurrency(), before + 1000);
    // Read without running a frame: the payment and the switch from the claim buttons to the close
    // button happen inside the call.
    EXPECT_EQ(popup->currentDailyReward(), nullptr);
    EXPECT_TRUE(On(popup->closeButton));
    EXPECT_FALSE(On(popup->claimButton));
    EXPECT_TRUE(popup->GetbackButtonAllowed());
    EXPECT_TRUE(On(Card(*popup, 1).claimedElements[0]));
    // The reward popup comes up after a delay, so it can't be expected straight after the claim.
    game->seconds(1.0);
    ASSERT_EQ(PopupShown(), "UIBonification");
    navigation->GetPopUp<UIBonification>()->Close();
    // Two popups have to leave one after the other, hence the longer wait.
    game->seconds(2.0);
    EXPECT_EQ(PopupShown(), "") << "the daily popup closes with the reward popup";
    auto* card = engine().FindObjectOfType<UIDailyCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Label(card->lbDaysToClaim), "6 days to the big reward");
}

TEST_F(DailyScreens, TheVideoRewardClaimsTheDayDoubledAndTheRewardPopupShowsIt)
{
    ShowHome();
    UIDailyReward* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    UIRewardButtonDailyX2* x2 = popup->rewardedButton.get();
    ASSERT_NE(x2, nullptr) << "found on the x2 button";
    const int before = profile.totalSoftCurrency();
    // Raises the end of the video directly, so no advertisement has to play. Day 1's 1000 becomes
    // 2000, paid at once, and the button keeps the doubled amount as plain text for the popup.
    x2->IncentivizedCompleted();
    EXPECT_EQ(profile.totalSoftCurrency(), before + 2000);
    EXPECT_EQ(x2->reward_value, "2000");
    EXPECT_EQ(x2->rewardedType, UIRewardButton::RewardedType::currency);
    game->seconds(1.0);
    ASSERT_EQ(PopupShown(), "UIBonification");
    EXPECT_EQ(Label(navigation->GetPopUp<UIBonification>()->lbBonificationText), "2,000");
}

TEST_F(DailyScreens, TheCarDayOffersOnlyTheCarClaimAndItsClaimOpensTheGarage)
{
    ShowHome();
    ClaimDays(4);
    At(DateTime(2026, 5, 18, 10, 0, 0));
    // With four days claimed and the date moved to the 18th, this check makes day 5 the current
    // one.
    rewards->CheckDailyRewardStatus(1.0f);
    UIDailyReward* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentDailyReward(), &Card(*popup, 5));
    EXPECT_TRUE(On(popup->claimCarButton));
    // A car can be neither claimed with the ordinary button nor doubled by a video, and the player
    // can't back out of it.
    EXPECT_FALSE(On(popup->claimButton));
    EXPECT_FALSE(On(popup->claimButtonX2));
    EXPECT_FALSE(On(popup->closeButton));
    EXPECT_FALSE(popup->GetbackButtonAllowed());
    popup->ClaimButton();
    game->seconds(1.5);
    // The claim leaves the car ready to claim instead of finishing the unlock, and the garage
    // opens with that car selected.
    EXPECT_TRUE(records[1]->readyToClaim());
    EXPECT_EQ(records[1]->unlockReason, CarInfo_DAO::UnlockReason::daily_reward);
    EXPECT_EQ(CurrentScreen(), "UIGarage");
    EXPECT_EQ(menu->currentSelectedCar()->carID, CarID::car_004);
    EXPECT_TRUE(rewards->IsCarRewardAlreadyUnlocked());
}

TEST_F(DailyScreens, TheSkinDayGivesTheSkinOfAnOwnedCarAndOpensTheWorkshopOnIt)
{
    // The registered inventory is shared by the whole process. Clearing it in a destructor also
    // covers a failed ASSERT, which returns from the test early.
    struct InventoryOfThisTest {
        ~InventoryOfThisTest() { Customization::CarInventory::RegisterResource(nullptr); }
    } forgetAtTheEnd;
    // Registered before the home screen is shown, so the daily card can already find the skin in
    // the inventory of car_001. Without this entry the first test sees the car on the card
    // instead.
    Customization::CarInventory::RegisterResource([] {
        Customization::CarInventory inventory;
        Customization::CarInventoryItem car(CarID::car_001);
        car.skinModule.savedItems.emplace_back("Car_001_Skin_04", 1);
        inventory.carCustomizationItems.push_back(car);
        return inventory;
    });
    ShowHome();
    auto* card = engine().FindObjectOfType<UIDailyCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(rewards->IsSkinRewardReady());
    EXPECT_TRUE(On(card->skinComponents)) << "the skin still to win comes first";
    // Days 1 and 2 are claimed on 14 and 15 May, so the 16th makes the skin of day 3 current.
    ClaimDays(2);
    At(DateTime(2026, 5, 16, 10, 0, 0));
    rewards->CheckDailyRewardStatus(1.0f);
    UIDailyReward* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->currentDailyReward(), &Card(*popup, 3));
    // The skin shares its claim button with the car day.
    EXPECT_TRUE(On(popup->claimCarButton));
    EXPECT_TRUE(Card(*popup, 3).rewarSkinImage->gameObject().activeSelf());
    popup->ClaimButton();
    game->seconds(1.5);
    EXPECT_TRUE(cars->GetCarInfoByCarID(CarID::car_001)->IsSkinPurchased("Car_001_Skin_04"));
    EXPECT_EQ(CurrentScreen(), "UIWorkshopNew");
    // Once bought, the skin is no longer a reward to offer.
    EXPECT_FALSE(rewards->IsSkinRewardReady());
}

TEST_F(DailyScreens, OfflineEveryDayIsBlockedAndOnlyCloseShows)
{
    // SetUp made its status check online, with day 1 claimable. The test makes no check of its own
    // after going offline, so the block must be found on the way to the open popup.
    Online(false);
    ShowHome();
    UIDailyReward* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentDailyReward(), nullptr);
    EXPECT_EQ(Card(*popup, 1).rewardStatus, DailyRewardStatus::Blocked);
    EXPECT_TRUE(On(popup->closeButton));
    EXPECT_FALSE(On(popup->claimButton));
    EXPECT_TRUE(popup->GetbackButtonAllowed());
}

TEST_F(DailyScreens, TheSchedulerOffersThePopupOnlyWhileADayIsClaimableAndCountsTheShowing)
{
    PopupBehaviour rule;
    rule.popupType = ABTest_popups::PopupType::daily_reward;
    rule.availableScreens = {ABTest_popups::Placements::main_menu};
    // Three showings are allowed and only one is used, so the refusal at the end can't come from
    // the session limit.
    rule.timesPerSession = 3;
    rule.regularTimer = 240.0f;
    RemoteConfig::instance()->inGameData->abtest_popups.popupBehaviours = {std::make_shared<PopupBehaviour>(rule)};
    // Spawned after its rules are in the configuration and before the home screen, whose opening
    // asks it for a popup.
    ManagerPopups& popups = game->Spawn<ManagerPopups>();
    ShowHome();
    ASSERT_EQ(PopupShown(), "UIDailyReward") << "the home screen asked, and day 1 is claimable";
    EXPECT_EQ(popups.GetPopup(ABTest_popups::PopupType::daily_reward)->timesShowed, 1);
    navigation->GetPopUp<UIDailyReward>()->ClaimButton();
    navigation->ForceUnstackAllPopups();
    game->seconds(1.0);
    popups.forceShowPopups = true;   // the wait is not what is under test
    EXPECT_FALSE(popups.ShowPopupIfNeeded(ABTest_popups::Placements::main_menu)) << "nothing left to claim today";
}

// Three qualifying rules of priorities 1, 1 and 3: the first is the best and the later of the rest with a
// different priority the second; the second opens when the best was the popup shown last.
TEST_F(DailyScreens, TheSchedulerPicksTheBestRuleOrTheSecondWhenTheBestWasShownLast)
{
    using T = ABTest_popups::PopupType;
    DAO_ApplicationData application;
    application.SetFirstOpenedDate(DateTime::Now());
    // The cast reaches timeDataInfo, through which the test supplies its own first-opened date and
    // elapsed seconds.
    auto& clock = static_cast<TimeManagerImpl&>(*TimeManager::instance());
    clock.timeDataInfo = std::make_unique<TimeDataInfo>();
    clock.timeDataInfo->persistentData = &application;
    clock.timeDataInfo->seconds = 3600;   // the starter pack is on offer
    profile.SetPlayerSessions(2);
    std::vector<std::shared_ptr<PopupBehaviour>> rules;
    for (const auto& [type, priority] : {std::pair{T::rate_us, 1}, std::pair{T::starter_pack, 1}, std::pair{T::daily_reward, 3}}) {
        auto rule = std::make_shared<PopupBehaviour>();
        rule->popupType = type;
        rule->priority = priority;
        rule->availableScreens = {ABTest_popups::Placements::pause};
        rule->timesPerSession = 5;
        rules.push_back(rule);
    }
    RemoteConfig::instance()->inGameData->abtest_popups.popupBehaviours = rules;
    ManagerPopups& popups = game->Spawn<ManagerPopups>();
    // Skips the waiting time, so the three requests below can follow each other closely.
    popups.forceShowPopups = true;
    // All three rules must qualify on their own; otherwise the choice below would not be down to
    // priority.
    for (const auto& rule : rules) ASSERT_TRUE(popups.CheckConditions(*rule)) << static_cast<int>(rule->popupType);
    // With nothing shown before, rate_us wins as the first rule of priority 1. When it was last,
    // starter_pack is passed over for having the same priority, and daily_reward with 3 is the
    // second choice. After daily_reward the best rule is free again.
    const std::pair<T, T> cases[] = {{T::none, T::rate_us}, {T::rate_us, T::daily_reward}, {T::daily_reward, T::rate_us}};
    for (const auto& [last, shown] : cases) {
        // Set by hand, so each case depends on its own row and not on what the case before it
        // opened.
        popups.lastPopup = last;
        EXPECT_TRUE(popups.ShowPopupIfNeeded(ABTest_popups::Placements::pause));
        EXPECT_EQ(popups.lastPopup, shown) << static_cast<int>(last);
        navigation->ForceUnstackAllPopups();
        game->seconds(1.0);
    }
    // The clock outlives this test but the application data is a local, so the pointer is taken
    // back before the local goes away.
    clock.timeDataInfo->persistentData = nullptr;
}

TEST_F(DailyScreens, TheGarageCardTellsTheDaysLeftAndFollowsAClaim)
{
    ClaimDays(4);
    UIGarage& garage = OpenGarage(CarID::car_001);
    auto* card = garage.gameObject().GetComponentInChildren<UIDailyGarage>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Label(card->lbDaysToClaim), "3 days to the big reward");
    At(DateTime(2026, 5, 18, 10, 0, 0));
    rewards->CheckDailyRewardStatus(1.0f);
    // Item 4 is day 5, the next one after the four claimed days.
    rewards->dailyRewardInfos[4]->InitializeCurrentRewardPrice();
    rewards->ClaimNextDailyReward();
    // No frame runs between the claim and this check: the card updates from the claim itself.
    EXPECT_EQ(Label(card->lbDaysToClaim), "2 days to the big reward");

    // The label is blanked first, since the same text left over would hide a refresh that didn't
    // happen.
    card->lbDaysToClaim->SetText("");
    UINavigationManager::ScreenShowed.Raise(&garage);
    EXPECT_EQ(Label(card->lbDaysToClaim), "2 days to the big reward") << "the garage screen shown refreshes it";

    // Switching the card off and on starts its entrance again from zero scale.
    card->gameObject().SetActive(false);
    card->gameObject().SetActive(true);
    EXPECT_EQ(card->transform().localScale().x, 0.0f) << "it comes in from nothing";
    // Half of a 0.5 s entrance: out-quad gives 1 - 0.5 * 0.5 = 0.75, while a linear one would only
    // be at 0.5.
    game->seconds(0.25);
    EXPECT_GT(card->transform().localScale().x, 0.5f) << "out-quad: past half way at half time";
    EXPECT_LT(card->transform().localScale().x, 1.0f);
    game->seconds(0.5);
    EXPECT_EQ(card->transform().localScale().x, 1.0f);
    EXPECT_EQ(card->gameObject().GetComponent<CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(DailyScreens, OpeningThePopupNamesTheSharedTitle)
{
    ShowHome();
    // The title exists before the popup opens, so it is listening when the popup sends its name.
    GameObject& holder = engine().CreateGameObject("Title");
    holder.AddComponent<Text>();
    auto& title = holder.AddComponent<TopbarTitle>();
    OpenPopup();
    EXPECT_EQ(Label(title.lbTitle), "Daily reward");
    holder.SetActive(false);
    TopbarTitle::_UpdateTitle("Elsewhere");   // a disabled title no longer listens
    EXPECT_EQ(Label(title.lbTitle), "Daily reward");
}

TEST_F(DailyScreens, TheResultPanelShowsTheAmountOrTheCarAndHandsAWonCarToTheGarage)
{
    ShowHome();
    UIDailyReward* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The argument includes inactive objects; the panel is hidden and would not be found without
    // it.
    auto* result = popup->GetComponentInChildren<UIDailyRewardComplete_PopUp>(true);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->gameObject().activeSelf()) << "hidden until shown";

    // CarID::none marks a currency result. The amount appears here as "1500", without the
    // separator the reward popup uses.
    result->InitPopUP(1500, CarID::none);
    result->ShowPopUP();
    EXPECT_TRUE(result->gameObject().activeSelf());
    EXPECT_EQ(Label(result->lb_currency), "1500");
    EXPECT_TRUE(result->sp_currency->enabled());
    EXPECT_FALSE(result->sp_car->enabled());
    result->RewardsSuccessPopUP_OkButton();
    EXPECT_FALSE(result->gameObject().activeSelf());
    EXPECT_EQ(engine().FindObjectOfType<UIShowVehicleToUnlock>(), nullptr) << "currency hands nothing over";

    result->InitPopUP(0, CarID::car_005);
    result->ShowPopUP();
    EXPECT_TRUE(result->rewardsIsCar);
    EXPECT_TRUE(result->sp_car->enabled());
    EXPECT_FALSE(result->sp_currency->enabled());
    EXPECT_FALSE(result->lb_currency->enabled());
    result->InitPopUP(300, CarID::none);   // each result decides again
    result->ShowPopUP();
    EXPECT_FALSE(result->rewardsIsCar);
    EXPECT_FALSE(result->sp_car->enabled());
    EXPECT_TRUE(result->sp_currency->enabled());
    EXPECT_EQ(Label(result->lb_currency), "300");
    result->HidePopUP();
    EXPECT_FALSE(result->gameObject().activeSelf());
    // OK is pressed without showing the panel again, so the hand-over must rest on what InitPopUP
    // stored. The car result above was never confirmed, so the carrier found below comes from this
    // press.
    result->InitPopUP(0, CarID::car_005);
    result->RewardsSuccessPopUP_OkButton();
    const auto* carrier = engine().FindObjectOfType<UIShowVehicleToUnlock>();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->carID, CarID::car_005);
}

TEST_F(DailyScreens, ThePopupFitsItsTextsAtBothScreenSizes)
{
    ShowHome();
    UIDailyReward* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const std::string root = popup->gameObject().name();
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        std::vector<LabelOverflow> found = FindOverflowingLabels(engine(), *UiSystem::Of(engine()), width, height);
        // The search covers every label in the engine. Only paths through the popup's root are
        // kept, and the slash shuts out objects whose names merely start the same.
        std::erase_if(found, [&](const LabelOverflow& label) { return label.path.find(root + "/") == std::string::npos; });
        EXPECT_TRUE(found.empty()) << width << "x" << height << "\n" << Describe(found);
    }
}

// The delayed reward popup waits its 0.4 s of game time: a paused game holds it back, a slow motion stretches it.
TEST_F(DailyScreens, TheDelayedRewardPopupWaitsItsGameTime)
{
    ShowHome();
    // Fetches the popup without showing it, so it can only come up through the delayed call.
    UIBonification* popup = navigation->GetPopUp<UIBonification>();
    ASSERT_NE(popup, nullptr);
    engine().time().SetTimeScale(0.0f);
    popup->SetupCurrencyDelayed(UIBonification::currencyType::softCurrency, 300, 1,
                                UIBonification::BonificationTrigger::Daily_Reward, false, 0, nullptr);
    game->seconds(1.0);
    EXPECT_NE(PopupShown(), "UIBonification") << "paused";
    engine().time().SetTimeScale(0.5f);
    // At half speed 0.6 s gives 0.3 s of game time, short of 0.4; the next 0.4 s adds 0.2 and
    // passes it.
    game->seconds(0.6);
    EXPECT_NE(PopupShown(), "UIBonification") << "0.3 s of game time so far";
    game->seconds(0.4);
    engine().time().SetTimeScale(1.0f);
    ASSERT_EQ(PopupShown(), "UIBonification");
    EXPECT_EQ(Label(popup->lbBonificationText), "300");
}
