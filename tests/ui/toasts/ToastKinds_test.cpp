// The toast kinds: the coin video-reward offer's single press and its reward from its own button only, the
// interstitial countdown (holding while a scene loads, ended by a cinematic, closing without an out animation),
// the coin payout's pop-up counting up to the new balance, and the screen-bound unlock-progress toast with the
// car's picture.
#include "AdsRig.h"
#include "UiSceneFixture.h"

#include <cmath>

#include "actionphase/collectibles/CIGPopUpPickCoin.h"
#include "actionphase/collectibles/CIG_Persistent.h"
#include "actionphase/collectibles/ManagerCIG.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/InternetTimeUtility.h"
#include "frame/ManagerScenes.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/ads/UIRewardButtonCIG.h"
#include "tutorial/cinematics/CinematicController.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/toasts/CIGVRToast.h"
#include "ui/toasts/UIAdToastGoogle_A.h"
#include "ui/toasts/UIUnlockProgressToast.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/widgets/CarMiniature.h"
#include "ui/widgets/UINumberIncrementEffect.h"
#include "ui/widgets/UIParticleSystemFX.h"

// The offer as the queue would show it with a video loaded and the offer switched on.
class ReadyOffer : public CIGVRToast {
protected:
    bool CanShow() override { return true; }
};

namespace {

using RewardPlacement = UIRewardButton::CurrencyRewardPlacement;
using RewardedType = UIRewardButton::RewardedType;
using Refactor::TorvaneAds;

// The Text goes on a new child object, not on the parent, so one panel can carry several labels.
// The child owns the returned Text: the reference holds only while that child lives.
Text& AddLabel(GameObject& parent, const std::string& name)
{
    GameObject& label = parent.engine().CreateGameObject(name, parent.transform());
    label.AddComponent<RectTransform>();
    return label.AddComponent<Text>();
}

// SetUp has already shown the offer once when a test body starts. The data's last two values are
// the 150 coins that the reward pays and the 5 seconds that the circle takes to empty.
struct CoinOffer : ::testing::Test {
    GameHarness harness;
    ReadyOffer* offer = nullptr;
    ManagerCIG* collectibles = nullptr;
    InternetTimeUtility* internet = nullptr;
    std::shared_ptr<CIGVRToast::CIGVRToastData> data = std::make_shared<CIGVRToast::CIGVRToastData>(2, 150, 5.0f);

    void SetUp() override
    {
        internet = &harness.Spawn<InternetTimeUtility>();
        harness.Spawn<TimeManagerImpl>().internetTimeUtiliy = internet;
        collectibles = &harness.Spawn<ManagerCIG>();
        // This object is active from the start, so the rect, the canvas group and the reward
        // button go on before the offer: they are in place by the time its creation hook runs.
        GameObject& object = harness->CreateGameObject("Offer");
        object.AddComponent<RectTransform>();
        object.AddComponent<CanvasGroup>();
        object.AddComponent<UIRewardButtonCIG>();
        offer = &object.AddComponent<ReadyOffer>();
        offer->Show(data);
        harness.frames(1);
    }
};

// The toast gets its label and the ads are running before it is shown. One frame after showing,
// the label already reads "5", which is where each test begins.
struct Countdown : UiSceneFixture {
    UIAdToastGoogle_A* toast = nullptr;
    Text* number = nullptr;
    TorvaneAds* ads = nullptr;

    void SetUp() override
    {
        UiSceneFixture::SetUp();
        toast = &MakePanel<UIAdToastGoogle_A>("Countdown");
        number = &AddLabel(toast->gameObject(), "Number");
        toast->lbTextCountdown = number;
        ads = &AdsRig::Start(*harness);
        nav->ShowToast<UIAdToastGoogle_A>();
        Frames(1);
    }
    bool Open() const { return toast->IsShowed(); }
    // Reads the ads' own timer for the next countdown, not the number on the toast, so a test can
    // see how far closing the toast has pushed the next one back.
    float CountdownLeft() const { return ads->CountdownSecondsLeft(AdRules::CountdownId::ActionPhaseCountdown); }
};

}  // namespace

TEST_F(CoinOffer, CountsOneShowingAndEmptiesItsCircleAfterTheEntrance)
{
    GameObject& circleObject = harness->CreateGameObject("Circle", offer->transform());
    circleObject.AddComponent<RectTransform>();
    Image& circle = circleObject.AddComponent<Image>();
    offer->progressCircle = &circle;
    // SetUp showed the offer before it had a circle. It is hidden before the counters subscribe,
    // so both count the second showing alone.
    offer->Hide();
    int shows = 0, finishes = 0;
    CIGVRToast::onToastShow.Add(EventKey::Explicit(this), [&shows] { ++shows; });
    CIGVRToast::ToastFinished.Add(EventKey::Explicit(this), [&finishes] { ++finishes; });
    offer->Show(data);
    EXPECT_EQ(shows, 1);
    harness.seconds(1.4);
    EXPECT_FLOAT_EQ(circle.fillAmount(), 1.0f);   // the entrance: the timer has not started
    // 4.0 s after Show the circle is half empty, which means 2.5 of its 5 seconds: the timer
    // started at about 1.5 s, when the entrance ended.
    harness.seconds(2.6);
    EXPECT_NEAR(circle.fillAmount(), 0.5f, 0.02f);
    // This brings the total to 6.6 s, just past 1.5 s of entrance and 5 s of timer, so the offer
    // has closed by itself and raised its finish once.
    harness.seconds(2.6);
    EXPECT_FALSE(offer->isShowing());
    EXPECT_EQ(finishes, 1);
}

TEST_F(CoinOffer, PressingTwiceActsOnceAndOnlyItsOwnRewardPays)
{
    internet->currentInternetState = true;   // the connection probe has no network here
    // The first press sets the clicked latch and subscribes to the reward event. The second press
    // must leave both as they are, hence exactly one subscriber below.
    offer->OnButtonPressed();
    offer->OnButtonPressed();
    EXPECT_TRUE(offer->clicked);
    EXPECT_FALSE(offer->isShowing());   // no pressed animation here: hidden at once, waiting for the video
    ASSERT_EQ(UIRewardButton::RewardedEarned.Count(), 1u);

    // Each of these two events is wrong in one respect: the first has the placement IAP_shop, the
    // second ends in 2 where the offer's own reward has -1. Ignoring them must not use up the
    // subscription, or the real reward after them would be lost.
    UIRewardButton::RewardedEarned.Raise(RewardPlacement::IAP_shop, RewardedType::currency, "500", -1);
    UIRewardButton::RewardedEarned.Raise(RewardPlacement::currency_CIG, RewardedType::currency, "150", 2);
    EXPECT_EQ(collectibles->lastShownAmount, 0);   // another placement, or a step of a video chain: ignored
    EXPECT_EQ(UIRewardButton::RewardedEarned.Count(), 1u);

    UIRewardButton::RewardedEarned.Raise(RewardPlacement::currency_CIG, RewardedType::currency, "150", -1);
    EXPECT_EQ(collectibles->lastShownAmount, 150);
    // Cleared by hand so that a second payout would show up as 150 again. Without this, the amount
    // left from the first payout could not be told from a new one.
    collectibles->lastShownAmount = 0;
    UIRewardButton::RewardedEarned.Raise(RewardPlacement::currency_CIG, RewardedType::currency, "150", -1);
    EXPECT_EQ(collectibles->lastShownAmount, 0);   // paid once
}

TEST_F(Countdown, CountsFiveToZeroThenClosesAtOnceWithoutAnOutAnimationAndAsksForTheAd)
{
    EXPECT_EQ(number->text(), "5");
    Seconds(1.0);
    EXPECT_EQ(number->text(), "4");
    Seconds(3.0);
    EXPECT_EQ(number->text(), "1");
    EXPECT_TRUE(Open());
    // 5.05 s in total: the extra 0.05 s carries the count safely past its fifth step. The toast is
    // already closed at "0", with no further time allowed for an out animation, and closing must
    // also give input back.
    Seconds(1.05);
    EXPECT_EQ(number->text(), "0");
    EXPECT_FALSE(Open());
    EXPECT_TRUE(nav->IsInputEnabled());
    EXPECT_GT(CountdownLeft(), 14.5f);   // no interstitial loaded: the countdown timer lasts 15 s more
}

TEST_F(Countdown, HoldsItsNumberWhileASceneLoads)
{
    // After 1.5 s one step has been taken, so the label reads "4" and half of the next second has
    // gone by.
    Seconds(1.5);
    ASSERT_EQ(number->text(), "4");
    ManagerScenes::isLoadingScenes = true;
    Seconds(3.0);
    EXPECT_EQ(number->text(), "4");
    ManagerScenes::isLoadingScenes = false;
    // One frame is enough to reach "3": the running second ran out during the load and only the
    // step was held back. The 3 seconds of loading are not made up either, as the count goes on by
    // one step and does not jump.
    Frames(1);
    EXPECT_EQ(number->text(), "3");
    EXPECT_TRUE(Open());
}

TEST_F(Countdown, AZoneCinematicEndsItAndDelaysTheNextCountdown)
{
    Seconds(2.0);
    // The toast closes inside this call, since no frame runs before the checks. The timer for the
    // next countdown has just been set as well, and more than 4.5 s of it are left.
    CinematicController::CinematicStart.Raise(nullptr);
    EXPECT_FALSE(Open());
    EXPECT_GT(CountdownLeft(), 4.5f);
    const std::string shown = number->text();
    // At 2 s the label reads "3", so a count still running behind the closed toast would have
    // changed it within these 3 seconds.
    Seconds(3.0);
    EXPECT_EQ(number->text(), shown);   // the count stopped
    EXPECT_TRUE(nav->IsInputEnabled());
}

TEST_F(UiSceneFixture, UnlockProgressToastCountsToItsPercentageAndStaysOpenOnlyWhenComplete)
{
    auto& unlock = MakePanel<UIUnlockProgressToast>("Unlock");
    auto& counter = unlock.gameObject().AddComponent<UINumberIncrementEffect>();
    counter.lblNumber = &AddLabel(unlock.gameObject(), "Percent");
    unlock.lblPercentage = &counter;

    // A progress of 0.6 becomes a count that ends at 60, and the label takes its starting value,
    // 35, before the effect runs. The test then starts the effect itself, to know that it lasts
    // 0.5 s.
    unlock.ConfigureToastAndPlay(CarID::car_001, 0.6f);
    EXPECT_EQ(counter.lblNumber->text(), "35");
    counter.StartEffect(0.5f);
    Seconds(0.6);
    EXPECT_EQ(counter.lblNumber->text(), "60");
    EXPECT_FLOAT_EQ(unlock.timeToClose, unlock._timeToClose);
    nav->ShowToast(&unlock);
    // An unfinished car gets the panel's configured closing time, and the extra 0.1 s takes the
    // wait just past it.
    Seconds(unlock._timeToClose + 0.1);
    EXPECT_FALSE(unlock.IsShowed());

    // The same toast is configured again, so -1, which switches the timed closing off, has to
    // replace the closing time left by the 0.6 call.
    unlock.ConfigureToastAndPlay(CarID::car_001, 1.0f);
    EXPECT_FLOAT_EQ(unlock.timeToClose, -1.0f);
}

TEST_F(UiSceneFixture, UnlockProgressToastShowsThePictureOfItsCarInTheCarsColours)
{
    ManagerCarInfo& cars = harness->Spawn<ManagerCarInfo>();
    // The two colours are strong in different channels, so a body and a roof painted the wrong way
    // round would fail the pixel checks below.
    const Color red{0.9f, 0.1f, 0.1f, 1.0f};
    const Color blue{0.1f, 0.2f, 0.9f, 1.0f};
    cars.carInfoList.push_back(std::make_unique<CarInfo>(CarID::car_001, "", red));
    cars.carInfoList.back()->defaultCarPaintColorB = blue;
    auto& unlock = MakePanel<UIUnlockProgressToast>("Unlock");
    GameObject& picture = engine().CreateGameObject("Car", unlock.transform());
    picture.AddComponent<RectTransform>();
    unlock.spCarThumbnail = &picture.AddComponent<RawImage>();

    // Asked first, while the thumbnail is still empty: an unknown car must neither crash nor put a
    // picture there.
    unlock.ConfigureToastAndPlay(CarID::car_002, 0.5f);   // not in the catalogue: no picture
    EXPECT_FALSE(unlock.spCarThumbnail->texture());
    unlock.ConfigureToastAndPlay(CarID::car_001, 0.5f);
    auto painted = std::dynamic_pointer_cast<Texture2D>(unlock.spCarThumbnail->texture());
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->width(), CarMiniature::kWidth);
    // The tolerance of 0.01 is wider than one step of an 8-bit channel, about 0.004. Alpha is left
    // out of the comparison, and the last check reads it by itself.
    const auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    EXPECT_TRUE(near(painted->GetPixel(20, 28), red));    // the body
    EXPECT_TRUE(near(painted->GetPixel(36, 48), blue));   // the roof
    EXPECT_EQ(painted->GetPixel(2, 60).a, 0.0f);     // clear around the car
}

namespace {

// The harness is declared first because the members after it are spawned from it. It is therefore
// destroyed last, after the record.
struct CoinPopUp : ::testing::Test {
    GameHarness harness;
    ManagerPlayerData& players = harness.Spawn<ManagerPlayerData>();
    PlayerInfo_DAO record;
    ManagerCIG& coins = harness.Spawn<ManagerCIG>();
    CIGPopUpPickCoin* popUp = nullptr;
    Text* balance = nullptr;

    void SetUp() override
    {
        players.profilePlayerInfo->playerPersistentData = &record;
        GameObject& object = harness->CreateGameObject("CIGPopUpPickCoin");
        // Kept inactive until the format and the balance label are set, so the pop-up's creation
        // hooks run with both in place.
        object.SetActive(false);
        object.AddComponent<RectTransform>();
        popUp = &object.AddComponent<CIGPopUpPickCoin>();
        popUp->creditSpriteFormat = "{0}";
        balance = &AddLabel(object, "Balance");
        popUp->lbCreditCountText = balance;
        object.SetActive(true);
    }
    void TearDown() override
    {
        // The record is a member of this fixture and is destroyed before the harness, so the
        // profile must let go of it here or it would point at a dead object while the engine shuts
        // down.
        players.profilePlayerInfo->playerPersistentData = nullptr;
    }
    // The balance as the counter shows it, each change once, until the pop-up has finished.
    std::vector<int> Counted()
    {
        std::vector<int> shown;
        // The test for frame 0 makes one pass even if nothing is showing, so the result is never
        // empty and back() is valid. The limit of 1000 frames of 0.01 s ends the loop after 10 s
        // if the pop-up never finishes.
        for (int frame = 0; frame < 1000 && (CIGPopUpPickCoin::isShowing() || frame == 0); ++frame) {
            harness.frames(1, 0.01f);
            std::string digits = balance->text();
            // "1,100" has to become "1100" first, because stoi stops at the comma and would return
            // 1.
            std::erase(digits, ',');
            const int value = std::stoi(digits);
            // Only a value equal to the one just before it is dropped, so a counter that ran
            // backwards would still be seen in the list.
            if (shown.empty() || shown.back() != value) shown.push_back(value);
        }
        return shown;
    }
};

}  // namespace

TEST_F(CoinPopUp, APayoutCountsTheCounterUpToTheNewBalance)
{
    // Three coins on top of 997 take the counter across 1,000, so the run also covers the change
    // to a text with a thousands separator.
    record.SetTotalSoftCurrency(997);
    harness.frames(1);
    EXPECT_EQ(balance->text(), "997") << "the counter starts at the balance";
    coins.ShowScreen(3, {}, false, PlayerInfo::CurrencyInputSource::video_reward);
    EXPECT_TRUE(CIGPopUpPickCoin::isShowing());
    EXPECT_EQ(Counted(), (std::vector<int>{997, 998, 999, 1000}));

    coins.ShowScreen(100, {}, false, PlayerInfo::CurrencyInputSource::video_reward);
    // Counts from 1,000 to 1,100. A large payout may skip values, so the test asks for at least
    // ten different ones and an exact end, not for every number.
    const std::vector<int> shown = Counted();
    ASSERT_GE(shown.size(), 10u);
    EXPECT_EQ(shown.back(), 1100);
    for (int value : shown) {
        // Adding 5 before the remainder measures from the nearest ten: 1,047 gives 52 % 10 - 5 =
        // -3, and 1,055 gives 60 % 10 - 5 = -5. The lower limit of 995 keeps the left side from
        // going negative, where the C++ remainder would be negative too.
        const int offStep = (value - 1000 + 5) % 10 - 5;   // each step sits near 1,000 + 10 k, off by -5..4
        EXPECT_TRUE(value >= 995 && value <= 1104 && offStep >= -5 && offStep <= 4) << value;
    }
}

TEST_F(CoinPopUp, ASecondPayoutDeliversTheFirstCompletionAtOnceAndEveryOneOnce)
{
    // The second callback stores its amount negated, so the list tells which callback ran as well
    // as in which order.
    std::vector<int> completed;
    coins.ShowScreen(40, [&completed](int amount) { completed.push_back(amount); }, false,
                     PlayerInfo::CurrencyInputSource::video_reward);
    harness.seconds(1.0);
    EXPECT_TRUE(completed.empty());
    // The first payout is still on screen after 1 s. Its completion has to run inside this call,
    // as the next check comes before any frame.
    coins.ShowScreen(60, [&completed](int amount) { completed.push_back(-amount); }, false,
                     PlayerInfo::CurrencyInputSource::video_reward);
    EXPECT_EQ(completed, std::vector<int>{40});
    harness.seconds(CIGPopUpPickCoin::kShowSeconds + 1.0);
    EXPECT_EQ(completed, (std::vector<int>{40, -60}));
    EXPECT_FALSE(CIGPopUpPickCoin::isShowing());
    // Both amounts reach the record, 40 + 60 = 100, although the first showing was cut short.
    EXPECT_EQ(record.totalSoftCurrency(), 100);
}

TEST_F(CoinPopUp, ItsProgressTextCountsTheCollectedCoinsOfTheLiveOnes)
{
    Text& progress = AddLabel(popUp->gameObject(), "Progress");
    popUp->totalItems = progress;
    coins.persistent = std::make_shared<CIG_Persistent>();
    // Three entries, one of them owned, give the "1 / 3" below: the total counts the entries and
    // the first number those marked as owned.
    coins.persistent->DAO.owned[1].isOwned = true;
    coins.persistent->DAO.owned[2].isOwned = false;
    coins.persistent->DAO.owned[3].isOwned = false;
    coins.ShowScreen(10, {}, true, PlayerInfo::CurrencyInputSource::cig);
    EXPECT_EQ(progress.text(), "str_bonus_cig_collect 1 / 3");
    EXPECT_TRUE(progress.gameObject().activeSelf());
    // The same pop-up is shown again with the progress flag off, so the text left visible by the
    // call before has to be switched off.
    coins.ShowScreen(10, {}, false, PlayerInfo::CurrencyInputSource::video_reward);
    EXPECT_FALSE(progress.gameObject().activeSelf()) << "the bonus payout shows no progress";
}

TEST_F(CoinPopUp, PausingHidesItsParticlesAndResumingShowsThemAgain)
{
    GameObject& burst = harness->CreateGameObject("CoinBurst", popUp->transform());
    // A scale other than 1 shows that resuming goes back to the stored scale and not to a plain
    // unit scale.
    burst.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    popUp->particleCoinFX = burst.AddComponent<UIParticleSystemFX>();
    // The effect is attached after the pop-up was activated, so the scale to return to is stored
    // by hand, before the pause sets the live one to zero.
    popUp->originalScaleCoin = burst.transform().localScale();
    ActionPhaseLogic::NewGameState.Raise(ActionPhaseLogic::GameState::Paused);
    EXPECT_EQ(burst.transform().localScale(), Vector3::zero());
    ActionPhaseLogic::NewGameState.Raise(ActionPhaseLogic::GameState::PlayMode);
    EXPECT_EQ(burst.transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));
}
