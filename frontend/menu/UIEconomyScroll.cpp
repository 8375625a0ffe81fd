/*
 * Builds and turns the pages of the offer carousel. Reset gathers the cards under the scroll
 * content, lets each place and show itself, parks the inactive ones elsewhere, and then lays out
 * what is left, so the content's child count is the page count. Update turns the pages on a timer
 * that dragging holds at zero. While enabled, the carousel also listens for purchases and
 * daily-reward claims, which can change the set of active cards.
 */
#include "frontend/menu/UIEconomyScroll.h"

#include "frontend/menu/UIEconomyScrollElement.h"
#include "monetization/store/InAppsManager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/ui_scroll_snap.h"
#include "platform/ui_widgets.h"
#include "playerdata/ManagerRewards.h"

namespace {
Transform* ParentOf(const Ref<GameObject>& object) { return object ? &object->transform() : nullptr; }
}  // namespace

std::string_view UIEconomyScroll::ScrollTypeName(scrollType type)
{
    switch (type) {
    case scrollType::daily_reward: return "daily_reward";
    case scrollType::bundle: return "bundle";
    case scrollType::starter_pack: return "starter_pack";
    }
    // Reached by a value without an enumerator, such as 1, which the enum skips.
    return "";
}

Transform* UIEconomyScroll::Content() const
{
    ScrollSnap* snap = horizontalScrollSnap.get();
    return snap && snap->content ? &snap->content->transform() : nullptr;
}

// Works in two passes: every card first goes back under the content, even one parked by an earlier
// Reset, and then the inactive ones are taken out. Without a content object nothing changes.
void UIEconomyScroll::Reset()
{
    Transform* content = Content();
    if (!content) return;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        UIEconomyScrollElement* card = elements[i].get();
        if (!card) continue;
        card->gameObject().SetActive(false);
        card->transform().SetParent(content, false);
        if (i < toggles.size() && toggles[i]) {
            toggles[i]->gameObject().SetActive(false);
            toggles[i]->transform().SetParent(ParentOf(togglesInActiveParent), false);
        }
        // Must follow SetParent, because Setup sets a sibling index, which counts among the
        // children of the current parent.
        card->Setup();
    }
    for (const Ref<UIEconomyScrollElement>& element : elements) {
        UIEconomyScrollElement* card = element.get();
        if (!card || card->IsActive()) continue;
        card->gameObject().SetActive(false);
        card->transform().SetParent(ParentOf(disabledContentParent), false);
        card->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    DistributePages();
    // Only active cards should remain by now, so this count decides both the scrolling and the
    // number of indicators.
    const int pages = content->childCount();
    if (scroll) scroll->SetEnabled(pages != 1);
    if (pages == 1) return;
    // Indicators are handed out by page number, not by card: with five cards and three of them
    // active, toggles 0, 1 and 2 are shown whichever cards those are.
    for (int j = 0; j < pages && j < static_cast<int>(toggles.size()); ++j) {
        if (!toggles[j]) continue;
        toggles[j]->transform().SetParent(ParentOf(togglesActiveParent), false);
        toggles[j]->gameObject().SetActive(true);
    }
}

// The pages sit one viewport width apart, in sibling order, each filling the viewport.
void UIEconomyScroll::DistributePages()
{
    Transform* content = Content();
    ScrollSnap* snap = horizontalScrollSnap.get();
    if (!content || !snap) return;
    for (int i = 0; i < content->childCount(); ++i) {
        auto* page = content->GetChild(i)->gameObject().GetComponent<RectTransform>();
        if (!page) continue;
        // Anchors at the parent's corners with a zero size delta give the page exactly its
        // parent's size; the anchored position then only shifts it.
        page->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        page->SetSizeDelta({0.0f, 0.0f});
        page->SetAnchoredPosition({-snap->ScreenOffset(i), 0.0f});
    }
    snap->GoToScreen(0);
}

void UIEconomyScroll::Update()
{
    if (scrolling) {
        // Holding the timer at zero during a drag gives the player a full scrollPageTime after
        // letting go.
        scrollTimer = 0.0f;
        return;
    }
    // With the default 2 seconds and frames of 0.5, the fourth frame brings the timer to 2.0 and
    // falls through to turn the page.
    if (scrollTimer < scrollPageTime) {
        scrollTimer += engine().time().unscaledDeltaTime();
        if (scrollTimer < scrollPageTime) return;
    }
    scrollTimer = 0.0f;
    ScrollSnap* snap = horizontalScrollSnap.get();
    if (!snap || snap->screenCount() == 0) return;
    const int next = snap->currentScreen() + 1;
    // Wraps at the end: with three screens, leaving screen 2 gives next = 3, which becomes 0.
    snap->GoToScreen(next < snap->screenCount() ? next : 0);
}

void UIEconomyScroll::OnBeginDrag(PointerEventData&) { scrolling = true; }
void UIEconomyScroll::OnEndDrag(PointerEventData&) { scrolling = false; }

void UIEconomyScroll::OnEnable()
{
    InAppsManager::PurchaseDone.Add(this, &UIEconomyScroll::OnPurchaseDone);
    ManagerRewards::OnDailyRewardClaim.Add(this, &UIEconomyScroll::OnDailyRewardClaim);
}

void UIEconomyScroll::OnDisable()
{
    InAppsManager::PurchaseDone.Remove(this, &UIEconomyScroll::OnPurchaseDone);
    ManagerRewards::OnDailyRewardClaim.Remove(this, &UIEconomyScroll::OnDailyRewardClaim);
}

void UIEconomyScroll::OnPurchaseDone(StoreItem item, bool)
{
    if (item == StoreItem::starter_pack) Reset();
}

void UIEconomyScroll::OnDailyRewardClaim(int, CarID) { Reset(); }
