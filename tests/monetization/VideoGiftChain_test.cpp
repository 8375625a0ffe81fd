// The store's video-gift chain: the step cards' states from the stored progress, the step countdown, the grant
// of a step and the progress bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/ads/UIRewardButton.h"
#include "monetization/ads/UIRewardButtonHome.h"
#include "monetization/store/ShopBlockFree.h"
#include "monetization/store/UIVideoRewardChainItem.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/EconomyManager.h"
#include "frontend/menu/UIMainMenu.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// The fixture registers the card builder under this name and Block() hands the same name to the
// shop block, so the two must stay equal for the cards to be found.
constexpr const char* kChainCardTemplate = "TestChainCard";

// Builds the smallest card the chain can drive. The cooldown text and the three status objects are
// children of their own because the card switches them on and off one by one; on the root, hiding
// one would hide the whole card.
void BuildTestChainCard(GameObject& root)
{
    root.AddComponent<RectTransform>();
    UIVideoRewardChainItem& card = root.AddComponent<UIVideoRewardChainItem>();
    card.uiButton = root.AddComponent<Button>();
    GameObject& cooldown = root.engine().CreateGameObject("Cooldown", root.transform());
    cooldown.AddComponent<RectTransform>();
    card.lbCooldown = cooldown.AddComponent<Text>();
    card.lbReady = root.engine().CreateGameObject("Ready", root.transform());
    card.lockedStatus = root.engine().CreateGameObject("Locked", root.transform());
    card.claimedStatus = root.engine().CreateGameObject("Claimed", root.transform());
}

// A profile, the preference store and a chain of a soft step, a ticket step and a hard step.
struct VideoGiftChain : testing::Test {
    // Puts in place what the block and the home button read: a profile whose currency lands in
    // record, the remote chain, the card template and a listener for grants.
    VideoGiftChain()
    {
        ManagerPlayerData& players = game->CreateGameObject("ManagerPlayerData").AddComponent<ManagerPlayerData>();
        players.profilePlayerInfo->playerPersistentData = &record;
        config.inGameData = std::make_shared<RemoteData>();
        // Entry 0 is step 1, entry 1 is step 2 and entry 2 is step 3. The middle one is not a
        // currency, which the tests use to check a step that cannot be granted.
        config.inGameData->abtest_store.video_chain_01 = {3600, {{"soft_currency", 150, 0}, {"tle_tickets", 5, 60}, {"hard_currency", 10, 60}}};
        game->RegisterTemplate(kChainCardTemplate, BuildTestChainCard);
        // Each grant is noted as value@step, so 150 paid for step 1 becomes "150@1". The placement
        // and the reward type are left out of the record.
        UIRewardButton::RewardedEarned.Add(EventKey::Explicit(this),
                                           [this](UIRewardButton::CurrencyRewardPlacement, UIRewardButton::RewardedType,
                                                  const std::string& value, int step) { earned.push_back(value + "@" + std::to_string(step)); });
    }
    // The event and both flags are static and would carry over into the next test. The profile's
    // pointer is cleared here, while game still lives, because record is a member and is destroyed
    // before game is.
    ~VideoGiftChain() override
    {
        UIRewardButton::RewardedEarned.Remove(EventKey::Explicit(this));
        EconomyManager::reseting = false;
        EconomyManager::watchingVideoReward = false;
        if (ManagerPlayerData* players = ManagerPlayerData::instance()) players->profilePlayerInfo->playerPersistentData = nullptr;
    }
    // The template name, the parent and the fill image must be set before Init, which creates one
    // card for each configured step and sets the bar.
    ShopBlockFree& Block()
    {
        GameObject& object = game->CreateGameObject("Free");
        object.AddComponent<RectTransform>();
        ShopBlockFree& block = object.AddComponent<ShopBlockFree>();
        block.videoRewardItemGO = kChainCardTemplate;
        block.itemsParent = object.GetComponent<RectTransform>();
        GameObject& fill = game->CreateGameObject("Fill", object.transform());
        fill.AddComponent<RectTransform>();
        block.spFill = fill.AddComponent<Image>();
        block.Init();
        return block;
    }
    // k counts cards from 0 while GiveChainItemReward counts steps from 1, so step 2 is card 1.
    static bool Tappable(const ShopBlockFree& block, std::size_t k) { return block.videoRewardItems[k]->uiButton->IsInteractable(); }
    // The stored number is how many steps have been claimed, which is also the index of the card
    // that comes next; with nothing stored it is 0.
    int Progress() const { return prefs.GetInt(EconomyManager::kChainIndexKey, 0); }

    // Initialised from top to bottom: config and prefs need game, and host needs prefs. Moving
    // host above prefs would install a preference store that has not been constructed.
    GameHarness game;
    PlayerInfo_DAO record;
    RemoteConfig& config = game->CreateGameObject("RemoteConfig").AddComponent<RemoteConfig>();
    Prefs prefs{game.dataDir() + "/prefs.json", game->log()};
    GameHostScope host{[this] {
        GameHostParts parts = GameHost::parts();
        parts.prefs = &prefs;
        return parts;
    }()};
    std::vector<std::string> earned;
};
}  // namespace

// Step 1 is ready at once and the rest locked; a claim pays its currency once and moves the progress; a step
// that is neither currency is never tappable, and its grant pays and moves nothing.
TEST_F(VideoGiftChain, StepsOpenInOrderAndOnlyCurrencyStepsAreGranted)
{
    ShopBlockFree& block = Block();
    // Stops the test here if a card is missing, since the lines below index the vector directly.
    ASSERT_EQ(block.videoRewardItems.size(), 3u);
    EXPECT_EQ(block.videoRewardItems[0]->gameObject().name(), "ChainCard_1");
    EXPECT_EQ((std::vector<bool>{Tappable(block, 0), Tappable(block, 1), Tappable(block, 2)}),
              (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(block.spFill->fillAmount(), 0.0f);

    block.GiveChainItemReward("soft_currency", 150, 1, UIRewardButton::CurrencyRewardPlacement::IAP_shop);
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(record.totalSoftCurrency(), 150);
    EXPECT_EQ(earned, std::vector<std::string>{"150@1"});
    // One of three steps claimed gives 1 / (3 - 1) = 0.5, because the bar is full at the last step
    // and not after it.
    EXPECT_FLOAT_EQ(block.spFill->fillAmount(), 0.5f);
    EXPECT_TRUE(block.videoRewardItems[0]->claimedStatus->activeSelf());
    EXPECT_FALSE(Tappable(block, 0));
    EXPECT_FALSE(Tappable(block, 1)) << "a ticket step has no grant";
    EXPECT_TRUE(block.videoRewardItems[1]->lockedStatus->activeSelf());

    // Calls the grant directly, past the button that cannot be tapped, to show that the refusal is
    // in the grant as well: progress stays at 1, no second event is raised and the log says why.
    block.GiveChainItemReward("tle_tickets", 5, 2, UIRewardButton::CurrencyRewardPlacement::IAP_shop);
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(earned.size(), 1u);
    EXPECT_TRUE(game->log().Contains("has no grant"));
}

// The next step counts its wait down in minutes and seconds without hours, then becomes tappable; a step
// claimed while the chain reset pays without moving the new cycle.
TEST_F(VideoGiftChain, TheNextStepCountsDownAndAResetDuringAVideoStillPays)
{
    ShopBlockFree& block = Block();
    UIVideoRewardChainItem& first = *block.videoRewardItems[0];
    // 3600 + 300 + 7 s is 1 h 5 min 7 s. The text keeps the minutes within the hour and the
    // seconds, so the hour disappears and 05M:07S remains.
    EconomyManager::ChainVideoRewardCountdown.Raise(TimeSpan::FromSeconds(3600 + 5 * 60 + 7));
    EXPECT_EQ(first.lbCooldown->text(), "str_tle_nextad_timer 05M:07S") << "no hours";
    EXPECT_TRUE(first.lbCooldown->gameObject().activeSelf());
    EXPECT_FALSE(first.lbReady->activeSelf());
    EXPECT_FALSE(Tappable(block, 0));
    // A zero span ends the wait: the countdown is hidden and the current step becomes tappable
    // without the block being rebuilt.
    EconomyManager::ChainVideoRewardCountdown.Raise(TimeSpan());
    EXPECT_TRUE(Tappable(block, 0));
    EXPECT_FALSE(first.lbCooldown->gameObject().activeSelf());

    // Sets up a chain that was reset while a video was still being watched. The grant then has to
    // pay, leave the stored progress at 0 and lower both flags, so the next grant is an ordinary
    // one.
    EconomyManager::watchingVideoReward = true;
    EconomyManager::reseting = true;
    // The type and the amount come from the arguments and not from the configured step: step 1 is
    // set up as soft currency, yet 10 hard are paid.
    block.GiveChainItemReward("hard_currency", 10, 1, UIRewardButton::CurrencyRewardPlacement::currency_home);
    EXPECT_EQ(record.totalHardCurrency(), 10);
    EXPECT_EQ(Progress(), 0) << "the new cycle stays at its start";
    EXPECT_FALSE(EconomyManager::reseting);
    EXPECT_FALSE(EconomyManager::watchingVideoReward);
}

TEST(ShopBlockFree, TheBarFillsInEqualPartsAndASingleStepFillsOnceClaimed)
{
    struct Case { int claimed; int steps; float fill; };
    // The expected fill is claimed / (steps - 1), capped at 1: 1 of 3 gives 0.5, and 2 of 3 and 3
    // of 3 both give 1. With one step that divisor would be 0, so the bar jumps from 0 to 1 on the
    // claim, and a chain without steps stays at 0.
    const Case cases[] = {{0, 3, 0.0f}, {1, 3, 0.5f}, {2, 3, 1.0f}, {3, 3, 1.0f}, {0, 1, 0.0f}, {1, 1, 1.0f}, {0, 0, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ShopBlockFree::ProgressFill(c.claimed, c.steps), c.fill) << c.claimed << "/" << c.steps;
}

// The home button offers the stored step, counts a wait in minutes and seconds, treats a step of no currency as
// waiting, and once the chain is exhausted offers the remote reward.
TEST_F(VideoGiftChain, TheHomeButtonOffersTheCurrentStepOrTheRemoteReward)
{
    GameObject& object = game->CreateGameObject("HomeChainButton");
    object.AddComponent<RectTransform>();
    UIRewardButtonHome& button = object.AddComponent<UIRewardButtonHome>();
    // The counter is a child of its own, so the button can show and hide it without switching
    // itself off. All fields are set before Init, as Init already picks the step to offer.
    GameObject& counter = game->CreateGameObject("Counter", object.transform());
    button.counterObject = counter;
    counter.AddComponent<RectTransform>();
    button.lbCountdown = counter.AddComponent<Text>();
    button.Init();
    EXPECT_EQ(button.item.reward_type, "soft_currency");
    EXPECT_TRUE(button.OffersChainStep());

    EconomyManager::ChainVideoRewardCountdown.Raise(TimeSpan::FromSeconds(3600 + 5 * 60 + 3));
    EXPECT_TRUE(button.timeLocked);
    EXPECT_TRUE(counter.activeSelf());
    EXPECT_EQ(button.lbCountdown->text(), "str_tle_nextad_timer 05M:03S");
    EXPECT_FALSE(button.OffersChainStep());
    // A negative span counts as a wait that is over, just as zero does for the cards, so a tick
    // that arrives late cannot leave the button locked.
    EconomyManager::ChainVideoRewardCountdown.Raise(TimeSpan::FromSeconds(-1));
    EXPECT_FALSE(button.timeLocked);

    // Writing the preference does not tell the button anything; the event raised next makes it
    // read the progress again and pick entry 1.
    prefs.SetInt(EconomyManager::kChainIndexKey, 1);
    UIMainMenu::UpdateMainMenuVideoItem.Raise();
    EXPECT_EQ(button.item.reward_type, "tle_tickets");
    EXPECT_FALSE(button.OffersChainStep()) << "a ticket step has no grant";

    // Progress 3 is one past the last of the three entries, 0 to 2, so there is no step left to
    // offer and the button marks the chain as exhausted.
    prefs.SetInt(EconomyManager::kChainIndexKey, 3);
    EconomyManager::VideoChainReset.Raise();
    EXPECT_TRUE(button.chainMaxedOut);
    EXPECT_FALSE(button.OffersChainStep());
}
