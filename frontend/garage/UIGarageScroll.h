// The garage carousel: one card per garage car, in garage order, in a horizontal scroll view. Picking a card
// (tap, arrows, gamepad) puts its car on the display spot and centres the card; a car put on the spot elsewhere
// centres its card too. Dragging scrolls freely and suspends every centring until the drag ends.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"
#include "playerdata/CarID.h"

class UIGarageScrollItem;
class UIScrollReposition;

class UIGarageScroll : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    static constexpr float kFirstCardDelay = 0.5f;
    static constexpr float kNextCardDelay = 0.075f;

    // Builds the cards from the template, replacing those of an earlier build.
    void Init();
    void SelectCar(UIGarageScrollItem* item);
    void SelectScrollItem(CarID id, bool immediate);
    void SelectScrollItem(UIGarageScrollItem& item, bool immediate);
    void RightScrollElement();
    void LeftScrollElement();
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void AnimateItems();

    Ref<ScrollRect> scroll;
    Ref<UIScrollReposition> scrollReposition;
    Ref<UIGarageScrollItem> scrollItemPrefab;
    std::vector<Ref<UIGarageScrollItem>> items;
    Ref<Button> btLeft, btRight;
    int currentElementIndex = 0;
    // Distance between neighbouring cards, in the content's units.
    float cardSpacing = 300.0f;
    // Half the width of the band of the view in which a card is visible, in the view's units.
    float visibleHalfWidth = 11.0f;
    Event<CarID> OnCarSelected;
    static inline bool canCenter = true;

    static void ResetForNewRun() { canCenter = true; }
    TORVANE_RUN_WIDE_STATE(UIGarageScroll);

protected:
    void Awake() override;

private:
    void DiscardEarlierCards();
    void FitContent(float margin, std::size_t count);
    void ShowArrow(const Ref<Button>& arrow, bool visible);
};
