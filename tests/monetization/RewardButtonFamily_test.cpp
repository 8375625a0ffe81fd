// The reward buttons on the interface scene with a crash reporter: a paid video leaves the "Completed" breadcrumb
// and the remote button opens the reward popup with the whole amount; the store button that cannot play says why
// in a timed message.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../ui/UiSceneFixture.h"
#include "AdsRig.h"
#include "frame/GameHost.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/store/UIBonification.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/ads/UIRewardButtonBonificationX2.h"
#include "monetization/ads/UIRewardButtonStore.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UIToastMessage.h"

namespace {

struct RewardButtonScene : UiSceneFixture {
    std::unique_ptr<LocalAdsNetwork> network;
    std::unique_ptr<GameHostScope> host;
    InternetTimeUtility* internet = nullptr;
    Refactor::TorvaneAds* ads = nullptr;
    UIRewardButtonStore* button = nullptr;
    UIToastMessage* message = nullptr;
    PlayerInfo_DAO record;
    ManagerPlayerData* players = nullptr;
    int notReady = 0;

    void SetUp() override
    {
        UiSceneFixture::SetUp();
        SetNavTextSource([](const std::string& key) { return "<" + key + ">"; });
        network = MakeLocalAdsNetwork(engine().mainThread(), engine().log());
        GameHostParts parts = GameHost::parts();
        parts.ads = network.get();
        host = std::make_unique<GameHostScope>(parts);
        internet = &harness->Spawn<InternetTimeUtility>();
        harness->Spawn<TimeManagerImpl>().internetTimeUtiliy = internet;
        RemoteConfig& config = harness->Spawn<RemoteConfig>();
        config.inGameData = std::make_shared<RemoteData>();
        config.inGameData->remoteParams.currency_reward = 150.7f;
        players = &harness->Spawn<ManagerPlayerData>();
        players->profilePlayerInfo->playerPersistentData = &record;
        ads = &harness->Spawn<Refactor::TorvaneAds>();
        message = &MakePanel<UIToastMessage>("Message");
        GameObject& text = engine().CreateGameObject("Text", message->transform());
        text.AddComponent<RectTransform>();
        message->lbMessage = &text.AddComponent<Text>();
        button = &harness->Spawn<UIRewardButtonStore>();
        UIRewardButton::RewardedNotReady.Add(EventKey::Explicit(this), [this](UIRewardButton::CurrencyRewardPlacement) {
            ++notReady;
        });
        Frames(1);
    }
    void TearDown() override
    {
        players->profilePlayerInfo->playerPersistentData = nullptr;
        host.reset();
        UiSceneFixture::TearDown();
        network.reset();
    }
    std::string Shown() const { return nav->currentPopUp == message ? message->lbMessage->text() : std::string(); }
};

}  // namespace

TEST_F(RewardButtonScene, AStoreButtonThatCannotPlaySaysWhyForThreeSeconds)
{
    button->ConsumeIncentivized();   // offline
    EXPECT_EQ(Shown(), "<str_pop_up_no_internet>");
    Seconds(2.9);
    EXPECT_EQ(Shown(), "<str_pop_up_no_internet>");
    Seconds(0.2);
    EXPECT_EQ(Shown(), "") << "the message closes after 3 s";

    internet->currentInternetState = true;
    button->ConsumeIncentivized();   // online, no video loaded
    EXPECT_EQ(Shown(), "<str_pop_up_no_video_available>");
    EXPECT_EQ(notReady, 2);
}

TEST_F(RewardButtonScene, APaidVideoLeavesTheCompletedBreadcrumbAndPaysTheWholeRemoteReward)
{
    UIBonification& popup = MakePanel<UIBonification>("Bonification");
    GameObject& gain = engine().CreateGameObject("Gain", popup.transform());
    gain.AddComponent<RectTransform>();
    popup.lbBonificationText = &gain.AddComponent<Text>();
    internet->currentInternetState = true;
    AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::rewarded, 0);
    button->ConsumeIncentivized();
    const auto before = Trail();
    EXPECT_EQ(std::count(before.begin(), before.end(), "Request Completed\nad\trewarded"), 0)
        << "nothing is written before the video pays";
    Frames(2);
    const auto trail = Trail();
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "Request Completed\nad\trewarded"), 1);
    EXPECT_EQ(record.totalSoftCurrency(), 150);
    EXPECT_EQ(popup.lbBonificationText->text(), "150") << "the reward popup shows the amount granted";
    EXPECT_EQ(button->reward_value, "150.7");
    EXPECT_EQ(button->rewardedType, UIRewardButton::RewardedType::currency);
}

TEST_F(RewardButtonScene, TheRewardPopupsX2ButtonShowsTheMultiplierAndReportsTheExtraAmount)
{
    auto& x2 = harness->Spawn<UIRewardButtonBonificationX2>();
    GameObject& label = engine().CreateGameObject("X2Label", x2.transform());
    x2.lbx2Text = label.AddComponent<Text>();
    std::vector<std::string> earned;
    UIRewardButton::RewardedEarned.Add(EventKey::Explicit(&x2), [&](UIRewardButton::CurrencyRewardPlacement,
                                                                    UIRewardButton::RewardedType type,
                                                                    const std::string& value, int index) {
        earned.push_back(std::to_string(static_cast<int>(type)) + " " + value + " " + std::to_string(index));
    });
    x2.Setup(150, "2");
    EXPECT_EQ(x2.lbx2Text->text(), "x2");
    internet->currentInternetState = true;
    AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::rewarded, 0);
    x2.ConsumeIncentivized();
    Frames(2);
    UIRewardButton::RewardedEarned.Remove(EventKey::Explicit(&x2));
    EXPECT_EQ(earned, std::vector<std::string>{"1 150 -1"}) << "type currency, the extra amount, no chain step";
    EXPECT_EQ(record.totalSoftCurrency(), 0) << "the popup grants the extra amount, not the button";
}
