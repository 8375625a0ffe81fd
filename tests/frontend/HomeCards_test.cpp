// The home screen's cards, in English: the carousel's paging and indicators, the time-limited car-pack card (today's
// pack with its prices, discount and countdown while something of it is missing; gone once every item is had),
// the starter-pack card, and the garage and drive cards.
#include "HomeFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actionphase/challenges/ManagerChallengeData.h"
#include "content/garage/CarPackPicture.h"
#include "frame/remote_config/MainmenuScrollItem.h"
#include "frontend/menu/UIDriveCard.h"
#include "frontend/menu/UIEconomyScroll.h"
#include "frontend/menu/UIGarageCard.h"
#include "frontend/menu/UIPackCarOfferCard.h"
#include "frontend/menu/UIStarterPackPopUp.h"
#include "multiplayer/ui/UIMultiplayerAccess.h"
#include "platform/ui_scroll_snap.h"
#include "platform/ui_widgets.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/navigation/UINewContentPopUp.h"
#include "ui/widgets/UIButtonBlop.h"

TEST_F(HomeCards, ThePackOfTheDayShowsItsPricesDiscountAndCountdown)
{
    ShowHome();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->gameObject().activeInHierarchy());
    EXPECT_EQ(card->currentBundleID, BundleID::bundle_offroadoverland);
    EXPECT_EQ(Label(card->lbDiscount), "40% OFF");
    EXPECT_EQ(Label(card->lbOldValue), "<sprite=\"SpriteAtlas2\" index=3>6,000");
    EXPECT_EQ(Label(card->lbValue), "<sprite=\"SpriteAtlas2\" index=3 color=#041119>4,300");
    EXPECT_EQ(Label(card->lbTimer).rfind("Ends in ", 0), 0u) << Label(card->lbTimer);
}

// A pack sold "either way" has no price the card can show, as on the store's card: its labels stay as they are.
TEST_F(HomeCards, APackOfAnUnsupportedPriceTypeShowsNoPrice)
{
    RemoteConfig::instance()->inGameData->abtest_car_bundles.car_bundles[0].strPriceType = "currency_or_iap";
    ShowHome();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->gameObject().activeInHierarchy());
    EXPECT_EQ(Label(card->lbValue).find("4,300"), std::string::npos);
    EXPECT_TRUE(engine().log().Contains("Error: unsupported bundle price type"));
}

// The card shows today's pack's painted cars over the pack's own background.
TEST_F(HomeCards, ThePackOfTheDayShowsThePacksPicture)
{
    ManagerBundlesData& bundles = *ManagerBundlesData::instance();
    bundles.bundleSprites = CarPackPicture::Pictures(engine());
    ShowHome();
    ASSERT_NE(card, nullptr);
    const auto picture = std::find_if(bundles.bundleSprites.begin(), bundles.bundleSprites.end(),
                                      [](const auto& p) { return p.bundleId == BundleID::bundle_offroadoverland; });
    ASSERT_NE(picture, bundles.bundleSprites.end());
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(card->carsImage->sprite(), picture->sprite);
    EXPECT_EQ(card->bgImage->sprite(), picture->bgSprite);
}

// The what's-new popup over the home screen: its close button closes it; its button leads to the game-mode
// screen with the online entry popup over it.
TEST_F(HomeCards, TheWhatsNewPopupClosesOrLeadsToTheOnlineEntry)
{
    ShowHome();
    for (const char* press : {"NewContentCloseButton", "NewContentPlayButton"}) {
        SCOPED_TRACE(press);
        navigation->ShowPopUp<UINewContentPopUp>();
        game->seconds(1.0);
        auto* news = dynamic_cast<UINewContentPopUp*>(navigation->GetCurrentPopUp());
        ASSERT_NE(news, nullptr) << "made from its template";
        EXPECT_EQ(Label(news->txtContent), "Drive the city with players from around the world.");
        GameObject* button = engine().Find(press);
        ASSERT_NE(button, nullptr);
        button->GetComponent<Button>()->onClick.Raise();
        game->seconds(2.0);
        if (std::string(press) == "NewContentCloseButton") EXPECT_EQ(navigation->GetCurrentPopUp(), nullptr);
    }
    EXPECT_EQ(CurrentScreen(), "UIGameMode");
    EXPECT_NE(dynamic_cast<UIMultiplayerAccess*>(navigation->GetCurrentPopUp()), nullptr);
}

TEST_F(HomeCards, APackHadInFullShowsNoCard)
{
    records[1]->SetOwned(true);
    ShowHome();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->gameObject().activeInHierarchy());
}

namespace {
using Item = MainmenuScrollElementItem;

struct Carousel {
    UIEconomyScroll& scroll;
    int Page() const { return scroll.horizontalScrollSnap->currentScreen(); }
    std::vector<std::string> Pages() const
    {
        std::vector<std::string> names;
        Transform& content = scroll.scroll->content->transform();
        for (int i = 0; i < content.childCount(); ++i) names.push_back(content.GetChild(i)->gameObject().name());
        return names;
    }
    int ShownIndicators() const
    {
        int shown = 0;
        for (const Ref<Toggle>& toggle : scroll.toggles) {
            const bool active = toggle->gameObject().activeSelf();
            EXPECT_EQ(active, toggle->transform().parent() == &scroll.togglesActiveParent->transform());
            shown += active ? 1 : 0;
        }
        return shown;
    }
};
}  // namespace

struct HomeCarousel : HomeCards {
    void SetUp() override
    {
        HomeCards::SetUp();
        TimeManagerImpl::instance()->Load();
    }
    void Rows(std::vector<MainmenuScrollItem> rows) { RemoteConfig::instance()->inGameData->mainmenu_scroll.mainmenuScroll = rows; }
    void OpenStarterPackWindow() { TimeManagerImpl::instance()->GetData()->seconds = 3600; }
    Carousel Home()
    {
        ShowHome();
        return {*engine().FindObjectOfType<UIMainMenu>()->economyScroll};
    }
};

// Every card shown: the remote positions order them, each has its indicator, the pages turn every 2 s of real
// time and a drag holds the turning until a full 2 s after it ends.
TEST_F(HomeCarousel, ThreeCardsTurnEveryTwoSecondsInTheRemoteOrderAndADragHoldsThem)
{
    Rows({{Item::starter_pack, 2, true}, {Item::daily_reward, 0, false}, {Item::tlo, 1, false}});
    OpenStarterPackWindow();
    Carousel home = Home();
    EXPECT_EQ(home.Pages(), (std::vector<std::string>{"DailyRewardCardButton", "TLOCard", "StarterPackCard"}))
        << "the daily and pack cards show although their rows are not visible";
    EXPECT_TRUE(home.scroll.scroll->enabled());
    EXPECT_EQ(home.ShownIndicators(), 3);

    home.scroll.scrollTimer = 0.0f;
    const int first = home.Page();
    std::vector<int> pages;
    for (int turn = 0; turn < 3; ++turn) {
        game->seconds(2.05);
        pages.push_back(home.Page());
    }
    EXPECT_EQ(pages, (std::vector<int>{(first + 1) % 3, (first + 2) % 3, first}));

    PointerEventData drag;
    home.scroll.OnBeginDrag(drag);
    game->seconds(5.0);
    EXPECT_EQ(home.Page(), first) << "held while dragging";
    home.scroll.OnEndDrag(drag);
    game->seconds(1.9);
    EXPECT_EQ(home.Page(), first);
    game->seconds(0.2);
    EXPECT_EQ(home.Page(), (first + 1) % 3);
}

// One card left: no scrolling, no indicator, and the paging stays on it. A starter-pack row that is not visible,
// or a closed offer window, hides that card; a pack had in full hides the pack card.
TEST_F(HomeCarousel, OneCardLeftHasNoScrollNoIndicatorAndStaysOnItsPage)
{
    for (const bool rowVisible : {false, true}) {
        SCOPED_TRACE(rowVisible ? "offer window closed" : "starter-pack row not visible");
        Rows({{Item::starter_pack, 0, rowVisible}});
        if (!rowVisible) OpenStarterPackWindow();
        else TimeManagerImpl::instance()->GetData()->seconds = 0;
        records[1]->SetOwned(true);
        Carousel home = Home();
        EXPECT_EQ(home.Pages(), std::vector<std::string>{"DailyRewardCardButton"});
        EXPECT_FALSE(home.scroll.scroll->enabled());
        EXPECT_EQ(home.ShownIndicators(), 0);
        game->seconds(5.0);
        EXPECT_EQ(home.Page(), 0);
    }
}

// The starter-pack card counts the offer down once a second and opens the offer popup; the garage card counts the
// owned cars and warns of a car to claim; the drive card counts the challenges.
TEST_F(HomeCarousel, ThePackGarageAndDriveCardsShowTheirCountsAndThePackCardOpensTheOffer)
{
    Rows({{Item::starter_pack, 0, true}});
    OpenStarterPackWindow();
    Home();
    auto* pack = engine().FindObjectOfType<UIPackCarOfferCard>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(Label(pack->lbTimer).rfind("<b>0</b>h <b>59</b>m <b>", 0), 0u) << Label(pack->lbTimer);
    EXPECT_EQ(Label(pack->lbTimer).back(), ' ');
    pack->ClickAction();
    auto* offer = dynamic_cast<UIStarterPackPopUp*>(navigation->GetCurrentPopUp());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->placement, InAppsManager::Placements_Purchase::scroll_main_menu);

    auto* menu = engine().FindObjectOfType<UIMainMenu>();
    UIGarageCard& garage = *menu->garageCard;
    ManagerCarInfo& cars = *ManagerCarInfo::instance();
    EXPECT_EQ(Label(garage.lbCars), std::to_string(cars.GetNumOfCarsUnlockeds()) + "/" +
                                        std::to_string(cars.GetTotalNumOfFreeRoamCars()) + " cars");
    EXPECT_EQ(cars.GetNumOfCarsUnlockeds(), 1);
    EXPECT_EQ(garage.warningLabel->activeSelf(), cars.HasCarsToClaim());
    ManagerChallengeData* challenges = ManagerChallengeData::instance();
    const std::string counted = challenges ? std::to_string(challenges->GetNumOfChallengesCompleted()) + "/" +
                                                 std::to_string(challenges->GetTotalNumOfChallenges())
                                           : "0/0";
    EXPECT_EQ(Label(menu->driveCard->lbChallenges), counted + " challenges");
}

// The home screen's big cards give a little under the finger: pressed they shrink to 95 % in a tenth of a
// second and spring back when released; a card that takes no taps does not move.
TEST_F(HomeCarousel, TheBigCardsShrinkWhilePressedAndSpringBack)
{
    Home();
    GameObject* garage = engine().Find("GarageButton");
    ASSERT_NE(garage, nullptr);
    auto* blop = garage->GetComponent<UIButtonBlop>();
    ASSERT_NE(blop, nullptr);
    PointerEventData touch;
    blop->OnPointerDown(touch);
    game->seconds(0.2);
    EXPECT_NEAR(garage->transform().localScale().x, 0.95f, 1e-4f);
    blop->OnPointerUp(touch);
    game->seconds(0.2);
    EXPECT_NEAR(garage->transform().localScale().x, 1.0f, 1e-4f);
    garage->GetComponent<Button>()->SetInteractable(false);
    blop->OnPointerDown(touch);
    game->seconds(0.2);
    EXPECT_NEAR(garage->transform().localScale().x, 1.0f, 1e-4f) << "no taps, no give";
}
