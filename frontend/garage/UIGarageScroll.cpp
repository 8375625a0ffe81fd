/*
 * Builds a row of cards from a template and keeps one of them centred. A tap or an arrow goes
 * through SelectCar, which informs the garage screen, centres the card, marks the car as seen and
 * raises OnCarSelected; the overload of SelectScrollItem that takes an id centres and raises the
 * event without calling the garage. Cards listen to that event to show or drop their selected
 * look. Centring depends on canCenter, a static flag shared by all carousels and switched by the
 * drag handlers.
 */
#include "frontend/garage/UIGarageScroll.h"

#include "frontend/garage/UIGarage.h"
#include "frontend/garage/UIGarageScrollItem.h"
#include "frontend/garage/UIScrollReposition.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerNewItems.h"
#include "platform/enum_names.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/navigation/UINavigationManager.h"

void UIGarageScroll::Awake()
{
    if (!scrollReposition) scrollReposition = engine().FindObjectOfType<UIScrollReposition>();
}

void UIGarageScroll::Init()
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    UIGarageScrollItem* prototype = scrollItemPrefab.get();
    // This check comes before anything is discarded, so a call that cannot build leaves the
    // earlier cards in place.
    if (!cars || !prototype) return;
    const std::vector<CarInfo*> list = cars->GetOrderedActivesCarInfoList(true);
    // This has to run before `items` is reassigned, since it finds the old cards through that
    // list.
    DiscardEarlierCards();
    // Both lists get their full size up front, so slot i belongs to car i even when a card cannot
    // be made and its slot stays empty.
    items.assign(list.size(), {});
    UIScrollReposition* reposition = scrollReposition.get();
    if (reposition) reposition->rectTransforms.assign(list.size(), {});
    RectTransform* prototypeRect = prototype->GetComponent<RectTransform>();
    // The template is also the first card and is put back at this same position, so repeated
    // builds do not shift the row.
    const Vector2 firstPosition = prototypeRect ? prototypeRect->anchoredPosition() : Vector2();
    for (std::size_t i = 0; i < list.size(); ++i) {
        UIGarageScrollItem* card = prototype;
        if (i > 0) {
            GameObject* copy = engine().Instantiate(prototype->gameObject(), {.parent = prototype->transform().parent()});
            card = copy ? copy->GetComponent<UIGarageScrollItem>() : nullptr;
        }
        if (!card) continue;
        card->Init(list[i], this, static_cast<int>(i));
        if (RectTransform* rect = card->GetComponent<RectTransform>()) {
            // With a spacing of 300 the third card stands 600 to the right of the first.
            rect->SetAnchoredPosition(firstPosition + Vector2(cardSpacing * static_cast<float>(i), 0.0f));
            if (reposition) reposition->rectTransforms[i] = *rect;
        }
        items[i] = *card;
    }
    if (items.empty()) prototype->gameObject().SetActive(false);
    FitContent(firstPosition.x, list.size());
}

// The first card stands its distance in from the content's left edge; the same margin after the last card lets
// the clamped view centre every card, the first and the last included.
void UIGarageScroll::FitContent(float margin, std::size_t count)
{
    ScrollRect* view = scroll.get();
    RectTransform* content = view ? view->content.get() : nullptr;
    // The zero check also protects `count - 1` below, which is unsigned and would wrap round.
    if (!content || count == 0) return;
    // A margin of 400 and five cards 300 apart give 800 + 1200 = 2000; the last card then stands
    // at 1600, with 400 left after it.
    const float width = 2.0f * margin + cardSpacing * static_cast<float>(count - 1);
    content->SetSizeDelta({width, content->sizeDelta().y});
}

// Every card but the template.
void UIGarageScroll::DiscardEarlierCards()
{
    for (const Ref<UIGarageScrollItem>& card : items) {
        UIGarageScrollItem* present = card.get();
        // The template sits in `items` as the first card but must survive, because the next build
        // copies it.
        if (present && present != scrollItemPrefab.get()) engine().Destroy(present->gameObject());
    }
    items.clear();
}

void UIGarageScroll::SelectCar(UIGarageScrollItem* item)
{
    if (!item || !item->carInfo) return;
    const CarID car = item->carInfo->carID;
    UINavigationManager* navigation = UINavigationManager::instance();
    if (UIGarage* garage = navigation ? navigation->GetScreen<UIGarage>() : nullptr) {
        garage->OnCarSelectedFromScroll(car, false);
    }
    // During a drag this call does nothing, yet the marking and the event below still happen.
    SelectScrollItem(*item, false);
    if (ManagerNewItems* news = ManagerNewItems::instance()) news->SetItemAsVisualized(std::string(EnumName(car).value_or("")));
    // The badges are read again from ManagerNewItems, so this has to follow the marking above.
    item->UpdateAlertState();
    OnCarSelected.Raise(car);
}

// A car without a card (outside the garage list) centres nothing; the cards still hear of it and show
// themselves unselected.
void UIGarageScroll::SelectScrollItem(CarID id, bool immediate)
{
    for (const Ref<UIGarageScrollItem>& card : items) {
        UIGarageScrollItem* present = card.get();
        if (present && present->carInfo && present->carInfo->carID == id) {
            SelectScrollItem(*present, immediate);
            break;
        }
    }
    OnCarSelected.Raise(id);
}

void UIGarageScroll::SelectScrollItem(UIGarageScrollItem& item, bool immediate)
{
    // The index and the arrows stay unchanged too while centring is suspended.
    if (!canCenter) return;
    if (UIScrollReposition* reposition = scrollReposition.get()) {
        if (RectTransform* rect = item.GetComponent<RectTransform>()) reposition->ElementSelected(*rect, immediate);
    }
    // A drag leaves the view elastic; selecting a card puts the clamping back.
    if (ScrollRect* view = scroll.get()) view->movementType = MovementType::Clamped;
    currentElementIndex = item.elementIndex;
    ShowArrow(btLeft, currentElementIndex > 0);
    // The size is cast to int before the subtraction, so an empty list gives -1 and not a huge
    // unsigned number. With five cards the right arrow goes at index 4.
    ShowArrow(btRight, currentElementIndex < static_cast<int>(items.size()) - 1);
}

void UIGarageScroll::ShowArrow(const Ref<Button>& arrow, bool visible)
{
    Button* present = arrow.get();
    if (present && present->gameObject().activeSelf() != visible) present->gameObject().SetActive(visible);
}

void UIGarageScroll::RightScrollElement()
{
    const int next = currentElementIndex + 1;
    if (next >= static_cast<int>(items.size())) return;
    // The index is stepped here as well because SelectCar returns early on an empty slot; the next
    // press then moves past the gap instead of trying it again.
    currentElementIndex = next;
    SelectCar(items[static_cast<std::size_t>(next)].get());
}

void UIGarageScroll::LeftScrollElement()
{
    const int previous = currentElementIndex - 1;
    if (previous < 0 || items.empty()) return;
    currentElementIndex = previous;
    SelectCar(items[static_cast<std::size_t>(previous)].get());
}

void UIGarageScroll::OnBeginDrag(PointerEventData&)
{
    if (ScrollRect* view = scroll.get()) view->movementType = MovementType::Elastic;
    canCenter = false;
}

void UIGarageScroll::OnEndDrag(PointerEventData&)
{
    if (ScrollRect* view = scroll.get()) view->movementType = MovementType::Elastic;
    // Ending the drag only allows centring again; no card is selected until the next pick.
    canCenter = true;
}

void UIGarageScroll::AnimateItems()
{
    if (!ZavSequenceManager::IsSystemEnabled()) return;
    float delay = kFirstCardDelay;
    for (const Ref<UIGarageScrollItem>& card : items) {
        UIGarageScrollItem* present = card.get();
        // The state comes from UpdateScroll, so a card that has not yet had a scroll event is
        // still `none` and is skipped. Skipped cards use up no delay: the animated ones start at
        // 0.5, 0.575, 0.65 s and so on.
        if (!present || present->currentStuffState != UIGarageScrollItem::CanvasGroupAlphaState::enabled) continue;
        present->AnimateItem(delay);
        delay += kNextCardDelay;
    }
}
