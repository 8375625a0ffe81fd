// The garage carousel: its cards in garage order, the arrows and steps at either end, the centring on the car
// put on the spot, the visible band and the entrance animation.
#include "GarageScreenFixture.h"

#include "frontend/garage/UIGarageScroll.h"
#include "frontend/garage/UIGarageScrollItem.h"
#include "frontend/garage/UIScrollReposition.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"

namespace {
// Checks the carousel at two levels. The first tests run it inside the real garage screen, where a
// step on the carousel changes the menu's selected car and a selection made through the menu moves
// the carousel's index in turn. The later ones use a small hand-built carousel, where cards can be
// placed at exact positions to test visibility and the timing of the entrance. Centring and the
// entrance run over time, so those tests let frames pass before they look at the result.
std::vector<CarID> CardCars(const UIGarageScroll& carousel)
{
    std::vector<CarID> ids;
    // A missing card or one without a car reads as none, so the comparison reports it in its place
    // in the list.
    for (const Ref<UIGarageScrollItem>& card : carousel.items) ids.push_back(card && card->carInfo ? card->carInfo->carID : CarID::none);
    return ids;
}
}  // namespace

TEST_F(GarageScreenFixture, TheCarouselHasOneCardPerListedCarInGarageOrder)
{
    AddCar(CarID::car_001, 3, true);
    AddCar(CarID::car_004, 1);
    AddCar(CarID::car_005, 2);
    // Listed last, but with its price switched off it must get no card at all. The car list is
    // then ordered again before the garage opens.
    AddCar(CarID::car_006, 4).carPrice->isActive = false;
    cars->GetOrderedActivesCarInfoList(true);
    OpenGarage(CarID::car_001);
    UIGarageScroll* carousel = engine().FindObjectOfType<UIGarageScroll>();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(CardCars(*carousel), (std::vector<CarID>{CarID::car_004, CarID::car_005, CarID::car_001}));
    EXPECT_EQ(carousel->currentElementIndex, 2) << "centred on the car on the spot";
    EXPECT_TRUE(carousel->items[2]->selectedBG->activeSelf());
    EXPECT_FALSE(carousel->items[0]->selectedBG->activeSelf());
    EXPECT_TRUE(carousel->items[0]->lockedIcon->activeSelf());
    EXPECT_FALSE(carousel->items[2]->lockedIcon->activeSelf());

    carousel->Init();   // a rebuild, as when the fetched configuration arrives, replaces the cards
    game->frames(2);
    EXPECT_EQ(CardCars(*carousel), (std::vector<CarID>{CarID::car_004, CarID::car_005, CarID::car_001}));
    // Inactive cards are counted too: old cards merely hidden by the rebuild would make this six.
    EXPECT_EQ(engine().FindObjectsOfType<UIGarageScrollItem>(true).size(), 3u);
}

// Arrows show only towards a neighbour; a step past either end does nothing; a step puts its car on the spot.
TEST_F(GarageScreenFixture, ArrowsAndStepsFollowTheSelectedCard)
{
    AddCar(CarID::car_001, 1, true);
    AddCar(CarID::car_004, 2);
    AddCar(CarID::car_005, 3);
    OpenGarage(CarID::car_001);
    UIGarageScroll& carousel = *engine().FindObjectOfType<UIGarageScroll>();
    const auto arrows = [&carousel] {
        return std::pair{carousel.btLeft->gameObject().activeSelf(), carousel.btRight->gameObject().activeSelf()};
    };
    EXPECT_EQ(arrows(), std::pair(false, true));
    carousel.LeftScrollElement();
    EXPECT_EQ(carousel.currentElementIndex, 0);
    // Jumps two cards without a step, so the index has to follow the selected car and not a count
    // of arrow presses.
    menu->SetSelectedCar(CarID::car_005, false);   // the last card straight from the first
    EXPECT_EQ(carousel.currentElementIndex, 2);
    EXPECT_EQ(arrows(), std::pair(true, false));
    carousel.RightScrollElement();
    EXPECT_EQ(carousel.currentElementIndex, 2);
    carousel.LeftScrollElement();
    EXPECT_EQ(carousel.currentElementIndex, 1);
    EXPECT_EQ(menu->currentSelectedCar()->carID, CarID::car_004);
    EXPECT_EQ(arrows(), std::pair(true, true));
    game->seconds(1.0);
    // Measured in the scroll view's own space, where x = 0 is the centre, so the check does not
    // depend on where the view lies on the screen.
    const Vector3 card = carousel.scroll->transform().InverseTransformPoint(carousel.items[1]->transform().position());
    EXPECT_NEAR(card.x, 0.0f, 0.5f) << "the selected card ends at the view's centre";
}

TEST_F(GarageScreenFixture, ASingleCardShowsNoArrows)
{
    AddCar(CarID::car_001, 1, true);
    OpenGarage(CarID::car_001);
    UIGarageScroll& carousel = *engine().FindObjectOfType<UIGarageScroll>();
    EXPECT_FALSE(carousel.btLeft->gameObject().activeSelf());
    EXPECT_FALSE(carousel.btRight->gameObject().activeSelf());
}

// A drag stops a centring at once and suspends selection until it ends; the content then stays put.
TEST_F(GarageScreenFixture, ADragStopsTheCentringForGood)
{
    AddCar(CarID::car_001, 1, true);
    AddCar(CarID::car_004, 2);
    AddCar(CarID::car_005, 3);
    OpenGarage(CarID::car_001);
    UIGarageScroll& carousel = *engine().FindObjectOfType<UIGarageScroll>();
    RectTransform& content = *carousel.scroll->content;
    carousel.RightScrollElement();
    // One frame lets the centring on card 1 get under way, so that the drag has a movement to
    // interrupt.
    game->frames(1);
    PointerEventData drag;
    carousel.OnBeginDrag(drag);
    const Vector2 stopped = content.anchoredPosition();
    carousel.SelectScrollItem(*carousel.items[2], false);
    // The index is 1 from the step before the drag; the refused selection would have made it 2.
    EXPECT_EQ(carousel.currentElementIndex, 1) << "no selection while dragging";
    game->seconds(0.5);
    carousel.OnEndDrag(drag);
    game->seconds(0.5);
    EXPECT_NEAR(content.anchoredPosition().x, stopped.x, 1.0f);
    // The flag is static and so shared by every carousel; left false after a drag, it would
    // outlast this one.
    EXPECT_TRUE(UIGarageScroll::canCenter);
}

namespace {
// A view 100 by 20 with four cards and no garage screen around it. The cards carry no car, and
// their links to the carousel, the view and the canvas group are set by hand, since no template
// does it here. The harness is a member declared ahead of the pointers, so it is ready when the
// constructor body creates the objects.
struct CarouselCards : testing::Test {
    CarouselCards()
    {
        GameObject& root = game->CreateGameObject("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        GameObject& viewObject = game->CreateGameObject("View", root.transform());
        viewObject.AddComponent<RectTransform>().SetSizeDelta({100.0f, 20.0f});
        view = &viewObject.AddComponent<ScrollRect>();
        GameObject& content = game->CreateGameObject("Content", viewObject.transform());
        view->content = content.AddComponent<RectTransform>();
        carousel = &viewObject.AddComponent<UIGarageScroll>();
        for (int i = 0; i < 4; ++i) {
            GameObject& card = game->CreateGameObject("Card", content.transform());
            card.AddComponent<RectTransform>();
            UIGarageScrollItem& item = card.AddComponent<UIGarageScrollItem>();
            item.canvasGroup = card.AddComponent<CanvasGroup>();
            item.scroll = *carousel;
            item.scrolRect = *view;
            carousel->items.emplace_back(item);
        }
    }
    UIGarageScrollItem& Card(int i) { return *carousel->items[static_cast<std::size_t>(i)]; }
    void PlaceCard(int i, float x)
    {
        RectTransform& rect = *Card(i).GetComponent<RectTransform>();
        rect.SetAnchoredPosition({x, 0.0f});
        // Brings the position up to date at once, as the tests call UpdateScroll right after
        // placing a card, with no frame in between.
        rect.SyncPosition();
    }

    GameHarness game;
    ScrollRect* view = nullptr;
    UIGarageScroll* carousel = nullptr;
};
}  // namespace

TEST_F(CarouselCards, ACardIsVisibleUpToTheEdgeOfTheBand)
{
    // The edge itself still counts as visible, on both sides: 11.0 gives alpha 1 and 11.01 gives
    // 0, with no fading between.
    const std::pair<float, float> cases[] = {{11.0f, 1.0f}, {11.01f, 0.0f}, {-11.0f, 1.0f}, {-11.01f, 0.0f}, {0.0f, 1.0f}};
    for (const auto& [x, alpha] : cases) {
        SCOPED_TRACE(x);
        PlaceCard(0, x);
        Card(0).UpdateScroll({});
        EXPECT_EQ(Card(0).canvasGroup->alpha(), alpha);
    }
}

// The visible cards fade in one after another from 0.5 s, 0.075 s apart; a hidden card is not animated.
TEST_F(CarouselCards, TheEntranceAnimationStaggersTheVisibleCards)
{
    for (int i = 0; i < 4; ++i) {
        // Cards 0 to 2 sit in the middle; card 3 at 50 lies well beyond the edge at 11 and starts
        // hidden.
        PlaceCard(i, i < 3 ? 0.0f : 50.0f);
        Card(i).UpdateScroll({});
    }
    game.frames(1);
    carousel->AnimateItems();
    const double start = game->time().unscaledTime();
    std::vector<double> started(4, -1.0);
    while (game->time().unscaledTime() - start < 1.5) {
        game.frames(1);
        for (std::size_t i = 0; i < started.size(); ++i) {
            // Records the first frame in which a card shows. The visible cards stood at alpha 1
            // before, so AnimateItems has to take them to 0 first, or the start would read as
            // about one frame instead of 0.5 s.
            if (started[i] < 0.0 && Card(static_cast<int>(i)).canvasGroup->alpha() > 0.0f) {
                started[i] = game->time().unscaledTime() - start;
            }
        }
    }
    // Starts are only seen at frame ends, hence a tolerance of one frame. The gap of 0.075 s is
    // 2.25 frames, so it is measured as two or three, 0.067 or 0.1 s, and both pass.
    const double frame = 1.0 / 30.0;
    EXPECT_NEAR(started[0], 0.5, frame);
    EXPECT_NEAR(started[1] - started[0], 0.075, frame);
    EXPECT_NEAR(started[2] - started[1], 0.075, frame);
    EXPECT_LT(started[0], started[1]);
    EXPECT_LT(started[1], started[2]);
    EXPECT_EQ(started[3], -1.0) << "the hidden card is not animated";
    // The last visible card starts at about 0.65 s and the loop runs to 1.5 s, so by now the first
    // has had time to reach full alpha and size.
    EXPECT_EQ(Card(0).canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(Card(0).transform().localScale(), Vector3::one());
}
