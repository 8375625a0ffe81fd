// The home screen's carousel of offer cards: one page per card shown now, in the remote order, turning to the
// next page every scrollPageTime seconds of real time unless the player is dragging it. One page left: no
// scrolling and no page indicator. It is rebuilt by the home screen, after a starter-pack purchase and after a
// daily-reward claim.
#pragma once

#include <string_view>
#include <vector>

#include "monetization/store/StoreItem.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui_events.h"
#include "playerdata/CarID.h"

class RectTransform;
class ScrollRect;
class ScrollSnap;
class Toggle;
class Transform;
class UIEconomyScrollElement;

class UIEconomyScroll : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    // The card types the menu_scroll_clicked event reports.
    enum class scrollType { daily_reward = 0, bundle = 2, starter_pack = 3 };
    static std::string_view ScrollTypeName(scrollType type);

    void Reset();
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    Ref<ScrollRect> scroll;
    Ref<ScrollSnap> horizontalScrollSnap;
    std::vector<Ref<UIEconomyScrollElement>> elements;   // the cards, in template order
    std::vector<Ref<Toggle>> toggles;                    // one page indicator per card, same order
    Ref<GameObject> togglesActiveParent;     // where shown page indicators go
    Ref<GameObject> togglesInActiveParent;
    Ref<GameObject> disabledContentParent;   // where cards not shown are parked
    float scrollPageTime = 2.0f;
    float scrollTimer = 0.0f;
    bool scrolling = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPurchaseDone(StoreItem item, bool currentPurchase);
    void OnDailyRewardClaim(int currency, CarID car);
    void DistributePages();
    Transform* Content() const;
};
