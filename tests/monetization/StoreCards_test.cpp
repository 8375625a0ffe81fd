// The store's pack cards and product buttons: what each card sells and shows, the soft card's second tap, and
// the buttons that follow the catalogue and remove-ads.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameHarness.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppNoAds.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/NeedMoreCredits.h"
#include "monetization/store/RemoveAdsButton.h"
#include "monetization/store/ShopBlockCurrency.h"
#include "monetization/store/ShopBlockOffers.h"
#include "monetization/store/StarterPackButton.h"
#include "monetization/store/UIBonification.h"
#include "monetization/store/UIStore.h"
#include "monetization/store/UIStorePack.h"
#include "monetization/store/UIStoreSuccess.h"
#include "platform/enum_names.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/widgets/UIParticleSystemFX.h"

namespace {
// A profile, a catalogue of two gem packs and no-ads, a store order that names a pack the catalogue lacks, and
// two soft packs.
struct StoreCards : testing::Test {
    StoreCards()
    {
        ManagerPlayerData& players = game->CreateGameObject("ManagerPlayerData").AddComponent<ManagerPlayerData>();
        players.profilePlayerInfo->playerPersistentData = &record;
        inApps.inApps = {
            std::make_shared<InAppCurrency>(StoreItem::minipack, ProductType::Consumable, "a", "i", "$0.99", 80, 0),
            std::make_shared<InAppCurrency>(StoreItem::megapack, ProductType::Consumable, "a", "i", "$49.99", 6500, 30),
            std::make_shared<InAppNoAds>(StoreItem::remove_ads, ProductType::NonConsumable, "a", "i", "$2.99")};
        config.inGameData = std::make_shared<RemoteData>();
        config.inGameData->abtest_shop_order.storeOrder = {
            {StoreItem::megapack, 0}, {StoreItem::bigpack, 1}, {StoreItem::minipack, 2}};
        config.inGameData->abtest_store.soft_packs = {{"soft_pack_1", 5000, 50, 0}, {"soft_pack_2", 12000, 100, 20}};
        UIStore::AnalyticsIapClicked.Add(EventKey::Explicit(this),
                                         [this](StoreAnalytics::IAP_IDs id, InAppsManager::Placements_Purchase) {
                                             clicked.push_back(id);
                                         });
    }
    ~StoreCards() override
    {
        UIStore::AnalyticsIapClicked.Remove(EventKey::Explicit(this));
        if (ManagerPlayerData* players = ManagerPlayerData::instance()) players->profilePlayerInfo->playerPersistentData = nullptr;
    }
    static std::vector<std::shared_ptr<Sprite>> Pictures(int count)
    {
        std::vector<std::shared_ptr<Sprite>> made;
        for (int k = 0; k < count; ++k)
            made.push_back(Sprite::Create(std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false), Rect{0, 0, 1, 1}));
        return made;
    }
    Text& Label(GameObject& card, const char* name)
    {
        GameObject& object = game->CreateGameObject(name, card.transform());
        object.AddComponent<RectTransform>();
        return object.AddComponent<Text>();
    }
    ShopBlockCurrency& Row(bool hard, int cards)
    {
        GameObject& row = game->CreateGameObject("Row");
        row.AddComponent<RectTransform>();
        ShopBlockCurrency& block = row.AddComponent<ShopBlockCurrency>();
        block.hardCurrency = hard;
        block.packImages = Pictures(6);
        for (int k = 0; k < cards; ++k) {
            GameObject& object = game->CreateGameObject("Card", row.transform());
            object.AddComponent<RectTransform>();
            object.AddComponent<Button>();
            UIStorePack& card = object.AddComponent<UIStorePack>();
            card.packPriceText = Label(object, "Price");
            card.packRewardText = Label(object, "Reward");
            GameObject& picture = game->CreateGameObject("Picture", object.transform());
            picture.AddComponent<RectTransform>();
            card.packImage = picture.AddComponent<Image>();
            GameObject& overlay = game->CreateGameObject("Confirmation", object.transform());
            overlay.SetActive(false);
            card.confirmation = overlay;
            block.packs.emplace_back(card);
        }
        block.Init();
        return block;
    }

    PlayerInfo_DAO record;
    GameHarness game;
    InAppsManager& inApps = game->CreateGameObject("InAppsManager").AddComponent<InAppsManager>();
    RemoteConfig& config = game->CreateGameObject("RemoteConfig").AddComponent<RemoteConfig>();
    std::vector<StoreAnalytics::IAP_IDs> clicked;
};
}  // namespace

// Card k sells the product at position k of the store order and is named after it; a product the catalogue lacks
// hides its card; a tap reports the pack and starts the purchase.
TEST_F(StoreCards, AHardCardSellsTheProductAtItsPlaceInTheStoreOrder)
{
    ShopBlockCurrency& row = Row(true, 3);
    const UIStorePack& mega = *row.packs[0];
    EXPECT_EQ(mega.gameObject().name(), "Card_megapack");
    EXPECT_EQ(mega.packPriceText->text(), "$49.99");
    EXPECT_EQ(mega.packRewardText->text(), "6,500");
    EXPECT_EQ(mega.packImage->sprite(), row.packImages[static_cast<std::size_t>(StoreItem::megapack)])
        << "the picture of the product it sells";
    EXPECT_EQ(row.packs[1]->gameObject().name(), "Card_bigpack");
    EXPECT_FALSE(row.packs[1]->gameObject().activeSelf()) << "no bigpack in the catalogue";
    UIStorePack& mini = *row.packs[2];
    EXPECT_EQ(mini.gameObject().name(), "Card_minipack");
    EXPECT_EQ(mini.packImage->sprite(), row.packImages[static_cast<std::size_t>(StoreItem::minipack)]);
    std::vector<PurchaseFailureReasonCustom> failed;
    InAppsManager::PurchaseFailed.Add(EventKey::Explicit(&failed),
                                      [&failed](PurchaseFailureReasonCustom reason) { failed.push_back(reason); });
    mini.PurchasePack();
    row.packs[1]->PurchasePack();
    game.frames(1);
    EXPECT_EQ(clicked, std::vector<StoreAnalytics::IAP_IDs>{StoreAnalytics::IAP_IDs::initial_pack});
    EXPECT_EQ(failed, std::vector<PurchaseFailureReasonCustom>{PurchaseFailureReasonCustom::PurchasingUnavailable})
        << "the tap reached the purchase flow, which has no store here";
    InAppsManager::PurchaseFailed.Remove(EventKey::Explicit(&failed));
}

// The first tap asks for a second one; another card's first tap cancels it; the second tap with exactly the
// price leaves 0 and adds the coins; without enough gems nothing is spent.
TEST_F(StoreCards, ASoftCardWantsASecondTapAndSpendsExactlyItsPrice)
{
    ShopBlockCurrency& row = Row(false, 3);
    UIStorePack& first = *row.packs[0];
    UIStorePack& second = *row.packs[1];
    EXPECT_EQ(first.gameObject().name(), "SoftCard_1");
    EXPECT_EQ(second.packImage->sprite(), row.packImages[1]) << "the picture of its place";
    EXPECT_FALSE(row.packs[2]->gameObject().activeSelf()) << "only two soft packs";
    record.SetTotalHardCurrency(50);

    first.PurchasePack();
    EXPECT_TRUE(first.confirmed);
    EXPECT_TRUE(first.confirmation->activeSelf());
    EXPECT_FALSE(first.button->interactable());
    second.PurchasePack();
    EXPECT_FALSE(first.confirmed) << "one card waits at a time";
    EXPECT_TRUE(first.button->interactable());
    second.PurchasePack();
    EXPECT_EQ(record.totalHardCurrency(), 50) << "100 gems wanted, 50 held";
    EXPECT_FALSE(second.confirmed);

    first.PurchasePack();
    first.PurchasePack();
    EXPECT_EQ(record.totalHardCurrency(), 0);
    EXPECT_EQ(record.totalSoftCurrency(), 5000);
}

// A product button shows while the catalogue holds its product; remove-ads hides for a player who has it and
// once remove-ads, its offer or the starter pack is bought.
TEST_F(StoreCards, ProductButtonsFollowTheCatalogueAndRemoveAds)
{
    GameObject& starterObject = game->CreateGameObject("StoreStarterPackButton");
    starterObject.SetActive(false);
    StarterPackButton& starter = starterObject.AddComponent<StarterPackButton>();
    starter.storeItem = StoreItem::starter_pack;
    starterObject.SetActive(true);
    EXPECT_FALSE(starterObject.activeSelf()) << "no starter pack in the catalogue";

    GameObject& removeAdsObject = game->CreateGameObject("RemoveAdsButton");
    removeAdsObject.AddComponent<RemoveAdsButton>();
    EXPECT_TRUE(removeAdsObject.activeSelf());
    InAppsManager::PurchaseDone.Raise(StoreItem::minipack, true);
    EXPECT_TRUE(removeAdsObject.activeSelf());
    InAppsManager::PurchaseDone.Raise(StoreItem::starter_pack, true);
    EXPECT_FALSE(removeAdsObject.activeSelf());

    record.SetHasRemoveAds(true);
    removeAdsObject.SetActive(true);
    EXPECT_FALSE(removeAdsObject.activeSelf()) << "the player has remove-ads";
}

// The offers' buttons built before the catalogue came (the page is built before the purchase store starts) get
// their product's button back at the next show of the store; a product still missing stays hidden.
TEST_F(StoreCards, TheOffersShowTheProductsTheCatalogueGainedAfterThePageWasBuilt)
{
    const std::vector<std::shared_ptr<InApp>> catalogue = std::move(inApps.inApps);
    inApps.inApps.clear();
    GameObject& block = game->CreateGameObject("Offers");
    ShopBlockOffers& offers = block.AddComponent<ShopBlockOffers>();
    GameObject& starterObject = game->CreateGameObject("StoreStarterPackButton", block.transform());
    starterObject.SetActive(false);
    starterObject.AddComponent<StarterPackButton>().storeItem = StoreItem::starter_pack;
    GameObject& removeAdsObject = game->CreateGameObject("RemoveAdsButton", block.transform());
    offers.products = {Ref<StoreItemButton>(*starterObject.GetComponent<StarterPackButton>()),
                       Ref<StoreItemButton>(removeAdsObject.AddComponent<RemoveAdsButton>())};
    starterObject.SetActive(true);
    EXPECT_FALSE(removeAdsObject.activeSelf()) << "the catalogue is still empty";

    inApps.inApps = catalogue;
    offers.Init();
    EXPECT_TRUE(removeAdsObject.activeSelf());
    EXPECT_FALSE(starterObject.activeSelf()) << "no starter pack in the catalogue";
    record.SetHasRemoveAds(true);
    offers.Init();
    EXPECT_FALSE(removeAdsObject.activeSelf()) << "the player has remove-ads";
}

// A gem pack shows its reward over the gem balance before it; a product without currency then shows the coin
// balance with nothing gained, not the gems left from before.
TEST_F(StoreCards, TheRewardPopupOfAProductWithoutCurrencyShowsTheCoinBalance)
{
    GameObject& object = game->CreateGameObject("UIBonification");
    object.AddComponent<RectTransform>();
    UIBonification& popup = object.AddComponent<UIBonification>();
    popup.lbCreditCountText = Label(object, "Balance");
    popup.lbBonificationText = Label(object, "Gain");
    record.SetTotalHardCurrency(6580);
    record.SetTotalSoftCurrency(1234);
    popup.SetupIAP(StoreItem::megapack, UIBonification::BonificationTrigger::IAP_Purchase);
    EXPECT_EQ(popup.lbBonificationText->text(), "6,500");
    EXPECT_EQ(popup.lbCreditCountText->text(), "80");
    popup.SetupIAP(StoreItem::vip_subscription, UIBonification::BonificationTrigger::IAP_Purchase);
    EXPECT_EQ(popup.lbBonificationText->text(), "0");
    EXPECT_EQ(popup.lbCreditCountText->text(), "1,234");
}

// The reward popup shows the picture of the pack's place in the store order with particles in the currency's
// colour; a product the order does not place shows the first picture of its currency, not the gems of before.
TEST_F(StoreCards, TheRewardPopupShowsThePictureOfThePacksPlaceAndItsCurrencysColour)
{
    inApps.inApps.push_back(std::make_shared<InAppStarterPack>(StoreItem::starter_pack, ProductType::NonConsumable, "a",
                                                               "i", "$4"));
    GameObject& object = game->CreateGameObject("UIBonification");
    object.AddComponent<RectTransform>();
    UIBonification& popup = object.AddComponent<UIBonification>();
    GameObject& picture = game->CreateGameObject("Picture", object.transform());
    picture.AddComponent<RectTransform>();
    popup.spCreditImage = picture.AddComponent<Image>();
    popup.packImages = Pictures(2);
    popup.packImagesHard = Pictures(3);
    GameObject& burst = game->CreateGameObject("Burst", object.transform());
    popup.particlesFX = burst.AddComponent<UIParticleSystemFX>();
    popup.particlesFX->mainPs = burst.AddComponent<ParticleSystem>();
    popup.currencyColor.colorKeys = {{0.0f, Color{1.0f, 0.8f, 0.0f, 1.0f}}};
    popup.hardColor.colorKeys = {{0.0f, Color{0.2f, 0.6f, 1.0f, 1.0f}}};
    struct Case { StoreItem item; const std::shared_ptr<Sprite>& shown; const ColorOverLifetime& colour; };
    const Case cases[] = {
        {StoreItem::minipack, popup.packImagesHard[2], popup.hardColor},
        {StoreItem::megapack, popup.packImagesHard[0], popup.hardColor},
        {StoreItem::starter_pack, popup.packImages[0], popup.currencyColor},
        {StoreItem::megapack, popup.packImagesHard[0], popup.hardColor},
        {StoreItem::vip_subscription, popup.packImages[0], popup.currencyColor},
    };
    for (const Case& c : cases) {
        popup.SetupIAP(c.item, UIBonification::BonificationTrigger::IAP_Purchase);
        EXPECT_EQ(popup.spCreditImage->sprite(), c.shown) << EnumName(c.item).value_or("");
        EXPECT_EQ(popup.particlesFX->mainPs->colorOverLifetime.colorKeys, c.colour.colorKeys) << EnumName(c.item).value_or("");
    }
}

// The success popup shows a currency pack's whole reward with its picture, remove-ads its text without it, and a
// product that is no currency pack nothing gained.
TEST_F(StoreCards, TheSuccessPopupShowsTheRewardOrTheRemoveAdsText)
{
    GameObject& object = game->CreateGameObject("UIStoreSuccess");
    object.AddComponent<RectTransform>();
    UIStoreSuccess& popup = object.AddComponent<UIStoreSuccess>();
    popup.lbAmount = Label(object, "Amount");
    GameObject& money = game->CreateGameObject("Money", object.transform());
    popup.moneySprite = money.AddComponent<Image>();
    popup.Setup(StoreItem::remove_ads);
    EXPECT_EQ(popup.lbAmount->text(), UIStoreSuccess::kNoAdsKey);
    EXPECT_FALSE(money.activeSelf());
    popup.Setup(StoreItem::megapack);
    EXPECT_EQ(popup.lbAmount->text(), "6,500");
    EXPECT_TRUE(money.activeSelf());
    popup.Setup(StoreItem::vip_subscription);
    EXPECT_EQ(popup.lbAmount->text(), "0");
    popup.Setup(1234567);
    EXPECT_EQ(popup.lbAmount->text(), "1,234,567");
}

TEST(UIBonification, TheClosingSoundGrowsWithTheGain)
{
    using S = UI_SOUND_TYPE;
    const std::pair<int, std::optional<S>> cases[] = {
        {0, std::nullopt},   {1, std::nullopt},          {2, S::SFX_Currency_Low},     {100, S::SFX_Currency_Low},
        {101, S::SFX_Currency_Medium}, {900, S::SFX_Currency_Medium}, {901, S::SFX_Currency_High}};
    for (const auto& [gain, sound] : cases) EXPECT_EQ(UIBonification::CurrencySound(gain), sound) << gain;
}

// The VIP label belongs to the VIP daily reward alone; each set-up decides it again.
TEST_F(StoreCards, TheRewardPopupShowsTheVipLabelForTheVipDailyRewardOnly)
{
    GameObject& object = game->CreateGameObject("UIBonification");
    object.AddComponent<RectTransform>();
    UIBonification& popup = object.AddComponent<UIBonification>();
    popup.vipLabel = game->CreateGameObject("VipLabel", object.transform());
    popup.vipText = game->CreateGameObject("VipText", object.transform());
    using T = UIBonification::BonificationTrigger;
    for (const auto& [trigger, shown] : {std::pair{T::VIP_daily_Reward, true}, std::pair{T::Video_Reward, false}}) {
        popup.SetupCurrency(UIBonification::currencyType::softCurrency, 100, 1, trigger, false, 0, nullptr);
        EXPECT_EQ(popup.vipLabel->activeSelf(), shown);
        EXPECT_EQ(popup.vipText->activeSelf(), shown);
    }
}

// Short of one gem with three packs covering it, the shortfall popup recommends the first two in store order.
TEST_F(StoreCards, TheShortfallPopupRecommendsTheFirstTwoCoveringPacksInStoreOrder)
{
    inApps.inApps.push_back(
        std::make_shared<InAppCurrency>(StoreItem::bigpack, ProductType::Consumable, "a", "i", "$19.99", 2500, 25));
    GameObject& object = game->CreateGameObject("NeedMoreCredits");
    object.AddComponent<RectTransform>();
    NeedMoreCredits& popup = object.AddComponent<NeedMoreCredits>();
    GameObject& first = game->CreateGameObject("FirstPack", object.transform());
    GameObject& second = game->CreateGameObject("SecondPack", object.transform());
    popup.firstRecommendedPack = {first, Label(first, "Amount")};
    popup.secondRecommendedPack = {second, Label(second, "Amount")};
    EXPECT_EQ(NeedMoreCredits::GetHardCurrencyRecomendations(1).size(), 3u);
    popup.Setup(1, NeedMoreCredits::currencyType::hardCurrency);
    EXPECT_EQ(popup.firstRecommendedPack.amount->text(), "6,500");
    EXPECT_EQ(popup.secondRecommendedPack.amount->text(), "2,500");
    EXPECT_TRUE(second.activeSelf());
}
