/*
 * Runs the store screen and keeps its tabs and horizontal scroll in step in both directions. A
 * selected tab goes through TriggerScrollReposition, which moves the content, while a moved scroll
 * goes through ShopScrollMoved, which selects a tab. Two flags keep these paths from setting each
 * other off: bypassReposition marks a selection made by the scroll, and animatingReposition mutes
 * scroll events during a jump. The show and hide hooks mirror each other for the veil, the top
 * bar's store button and the content blocks.
 */
#include "monetization/store/UIStore.h"

#include <algorithm>
#include <cmath>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/InitializationController.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/TimeManager.h"
#include "monetization/store/ShopContentBlock.h"
#include "monetization/store/ShopTab.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/tween_sequence.h"
#include "platform/tween_ui_shortcuts.h"
#include "platform/ui_layout.h"
#include "playerdata/ManagerBundlesData.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "ui/animation/QX_Veil.h"
#include "ui/animation/UITopbar.h"
#include "ui/animation/VeilActivation.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/navigation/UINoInternet.h"
#include "ui/navigation/UIToastMessage.h"

// Hooks up the tabs and scroll at once if the services are ready, otherwise when
// PostCoppaServicesInitialized is raised.
void UIStore::Start()
{
    NavScreen::Start();
    if (InitializationController::Initialized()) {
        Init();
        return;
    }
    // Removing before adding keeps a repeated call from subscribing Init twice; the same pattern
    // is used for the other handlers.
    InitializationController::PostCoppaServicesInitialized.Remove(this, &UIStore::Init);
    InitializationController::PostCoppaServicesInitialized.Add(this, &UIStore::Init);
}

void UIStore::Init()
{
    InitializationController::PostCoppaServicesInitialized.Remove(this, &UIStore::Init);
    for (const Ref<ShopTab>& tab : shopTabs) {
        if (!tab) continue;
        tab->OnTabSelected.Remove(this, &UIStore::TriggerScrollReposition);
        tab->OnTabSelected.Add(this, &UIStore::TriggerScrollReposition);
    }
    if (!shopScroll) return;
    shopScroll->onValueChanged.Remove(this, &UIStore::ShopScrollMoved);
    shopScroll->onValueChanged.Add(this, &UIStore::ShopScrollMoved);
}

void UIStore::SetPlacement(Placement where)
{
    placement = where;
    // A value without an entry in the name table is reported as "undefined".
    ManagerAnalytics::FireOpenStore(EnumName(where).value_or("undefined"));
    StoreOpened.Raise();
}

UIStore* UIStore::ScrollRepositionByTab(ShopTabTypes type, bool inmediate, Placement where)
{
    currentTab = type;
    // Drops a request still counting its frames, so of two quick calls only the later one scrolls.
    StopRoutine(tabScroll);
    tabScroll = StartRoutine(TabScroll(type, inmediate));
    AnalyticsNewShopTabShown.Raise(type, where);
    return this;
}

Routine UIStore::TabScroll(ShopTabTypes type, bool immediate)
{
    for (int frame = 0; frame < kTabScrollFrames; ++frame) co_await NextFrame{};
    const auto found = std::find_if(shopTabs.begin(), shopTabs.end(),
                                    [type](const Ref<ShopTab>& tab) { return tab && tab->type == type; });
    if (found == shopTabs.end()) co_return;
    ShopTab& tab = **found;
    // The jump is asked for directly, so it also happens when the tab's toggle is already on and
    // is left untouched.
    TriggerScrollReposition(&tab, immediate);
    if (tab.toggle && !tab.toggle->isOn()) tab.toggle->SetIsOn(true);
}

// Asking records today's car-pack offer as flagged, so the badge comes once a day.
bool UIStore::GetAnyWarningEnabled()
{
    ManagerBundlesData* bundles = ManagerBundlesData::instance();
    warningTabCarPacks = bundles && bundles->GetDifferentBundle();
    return warningTabCarPacks;
}

// Acts on the first tab of the type and then stops; with no such tab nothing changes.
void UIStore::EnableWarningFlags(ShopTabTypes tabType, bool enabled)
{
    for (const Ref<ShopTab>& tab : shopTabs) {
        if (!tab || tab->type != tabType) continue;
        tab->ForceWarningTab(enabled);
        return;
    }
}

void UIStore::TintVeil(ShopTabTypes type)
{
    QX_Veil* veil = whiteVeilBehaviour ? whiteVeilBehaviour->FrontVeil.get() : nullptr;
    if (!veil) return;
    if (type == ShopTabTypes::rud_avezuze_zida) {
        veil->ChangeColor2({});
    } else if (type == ShopTabTypes::get_hardCurrency) {
        veil->ChangeColor3({});
    } else {
        veil->ChangeColor1({});
    }
}

// Works out how far the content can travel and, from that, the scroll fraction at which each tab
// begins. Content 3000 wide in a view of 1000 gives 2000, and a separator at x = 500 then gives
// perc 0.25. Tabs and separators are paired by index, so both lists must keep the same order.
void UIStore::RecalculateMaxScrollPosition()
{
    if (!contentRect || !shopScroll) return;
    const RectTransform* view = shopScroll->viewport ? shopScroll->viewport.get() : shopScroll->GetComponent<RectTransform>();
    const float viewWidth = view ? view->rect().width : 0.0f;
    maxScrollPosition = std::abs(contentRect->rect().width - viewWidth);
    // The first tab's perc tells whether the thresholds are still to be filled: once it is not 0
    // they are kept, while a first separator at 0 has them computed again on each call.
    if (shopTabs.empty() || !shopTabs.front() || shopTabs.front()->perc != 0.0f) return;
    for (std::size_t i = 0; i < shopTabs.size() && i < scrollSeparators.size(); ++i) {
        if (!shopTabs[i] || !scrollSeparators[i]) continue;
        shopTabs[i]->position = scrollSeparators[i]->anchoredPosition().x;
        // Content exactly as wide as the view cannot scroll, and the test avoids dividing by zero.
        shopTabs[i]->perc = maxScrollPosition > 0.0f ? std::clamp(shopTabs[i]->position / maxScrollPosition, 0.0f, 1.0f) : 0.0f;
    }
}

void UIStore::TriggerScrollReposition(ShopTab* tab, bool immediate)
{
    if (!tab) return;
    // Comes before the bypass check, so the veil also changes colour when scrolling selected the
    // tab.
    TintVeil(tab->type);
    RecalculateMaxScrollPosition();
    // The scroll already stands where the player moved it. The flag is used up here, and index
    // stays in the hands of ShopScrollMoved.
    if (bypassReposition) {
        bypassReposition = false;
        return;
    }
    const auto found = std::find(shopTabs.begin(), shopTabs.end(), Ref<ShopTab>(*tab));
    if (found == shopTabs.end()) return;
    const std::size_t i = static_cast<std::size_t>(found - shopTabs.begin());
    // Both are set together so that the next scroll step is measured from this tab.
    index = oldIndex = static_cast<int>(i);
    // Leftover scroll momentum would pull against the new position.
    if (shopScroll) shopScroll->StopMovement();
    const float separator = i < scrollSeparators.size() && scrollSeparators[i] ? scrollSeparators[i]->anchoredPosition().x : 0.0f;
    // The content moves left to reveal later blocks, hence the minus sign. The clamp stops at the
    // end of the content: with a range of 2000, a separator at 2400 gives x = -2000.
    const Vector2 target{-std::clamp(separator, 0.0f, maxScrollPosition), 0.0f};
    if (jump.IsActive()) jump.Kill();
    if (immediate || !contentRect) {
        if (contentRect) contentRect->SetAnchoredPosition(target);
        animatingReposition = false;
        return;
    }
    // Without this flag, the tabs passed on the way would be selected one after another.
    animatingReposition = true;
    // The callback runs later and checks this reference, since the screen may be gone by then.
    const Ref<UIStore> self(*this);
    Sequence sequence = Tweens(engine()).CreateSequence();
    sequence.Append(DOAnchorPos(*contentRect, target, kJumpSeconds).SetEase(Ease::OutExpo));
    // The hold keeps scroll events ignored after the move has ended, about 2 seconds in all (0.5 +
    // 1.5).
    sequence.AppendInterval(kJumpHoldSeconds);
    sequence.AppendCallback([self] {
        if (!self) return;
        if (self->shopScroll) self->shopScroll->StopMovement();
        self->animatingReposition = false;
    });
    sequence.SetTarget(gameObject()).SetRecyclable(true).SetAutoKill(true);
    sequence.Play();
    jump = sequence;
}

// Stepping back happens below the threshold of the tab before the current one, not below the current tab's own.
void UIStore::ShopScrollMoved(Vector2 normalizedPosition)
{
    if (animatingReposition) return;
    RecalculateMaxScrollPosition();
    const int count = static_cast<int>(shopTabs.size());
    int o = oldIndex;
    if (o < count - 1 && shopTabs[o + 1] && normalizedPosition.x >= shopTabs[o + 1]->perc) {
        oldIndex = index;
        ++index;
        o = oldIndex;
    }
    if (o > 0 && shopTabs[o - 1] && normalizedPosition.x < shopTabs[o - 1]->perc) {
        oldIndex = index;
        --index;
    }
    if (index < 0 || index >= count) return;
    // The indices differ only if a step was taken above; making them equal afterwards closes that
    // step.
    if (index != oldIndex) SelectWithoutScrolling(index);
    oldIndex = index;
}

void UIStore::SelectWithoutScrolling(int tabIndex)
{
    ShopTab* tab = shopTabs[static_cast<std::size_t>(tabIndex)].get();
    if (!tab || !tab->gameObject().activeInHierarchy() || !tab->toggle) return;
    // Set after the checks, because a flag left standing by a tab that cannot be selected would
    // swallow the next real jump.
    bypassReposition = true;
    tab->toggle->SetIsOn(true);
}

// The profile's warning flag is cleared before the tabs refresh their own warnings.
void UIStore::UpdateTabs()
{
    if (PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord()) record->SetTabWarningActive(false);
    for (const Ref<ShopTab>& tab : shopTabs)
        if (tab) tab->UpdateWarningTab();
}

void UIStore::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(Placement::undefined, UITopbar::TopLeftButtonState::BACK, false, true, false, true, true,
                                kTitleKey, topBarSequenceType);
        topbar->ToggleStoreButton(true);
    }
}

void UIStore::ConfigureScreen(SetUpCallback callback)
{
    ZAV_ObscuredPrefs::SetBool(kTopbarWarningKey, true, true);
    // The store can also be opened without a drive, and then there is nothing to pause.
    if (ActionPhaseLogic* driving = ActionPhaseLogic::instance()) driving->PauseGame();
    if (whiteVeilBehaviour) {
        whiteVeilBehaviour->SetUpFrontVeil();
        whiteVeilBehaviour->AnimateFrontVeilTransparency(true, {});
    }
    NavScreen::ConfigureScreen(std::move(callback));
}

void UIStore::ConfigurePreShow(ScreenCallback callback)
{
    if (PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord()) record->SetTabWarningActive(false);
    warningTabCarPacks = false;
    ToggleTopbarStoreButton(false);
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIStore::ConfigurePostShow(ScreenCallback callback)
{
    NavScreen::ConfigurePostShow(std::move(callback));
    const TimeManager* time = TimeManager::instance();
    // A missing TimeManager is treated as offline. The popup waits a frame so that it is not
    // opened from inside this show step.
    if (!time || !time->isInternetAvailable()) StartRoutine(NoInternetNextFrame());
    for (const Ref<ShopContentBlock>& block : contentBlocks) {
        if (!block) continue;
        // Each block is set up before its entry animation starts.
        block->Init();
        block->AnimateBlock(true);
    }
    // The tab row is reached through the first tab's parent and laid out again at once, after the
    // blocks have been set up.
    if (!shopTabs.empty() && shopTabs.front() && shopTabs.front()->transform().parent()) {
        if (auto* row = shopTabs.front()->transform().parent()->gameObject().GetComponent<RectTransform>()) {
            LayoutUtility::ForceRebuildLayoutImmediate(*row);
        }
    }
}

Routine UIStore::NoInternetNextFrame()
{
    co_await NextFrame{};
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowPopUp<UINoInternet>();
}

void UIStore::ConfigurePreHide(ScreenCallback callback)
{
    if (whiteVeilBehaviour) {
        // The fade's callback holds its own reference, so resetting the veil does not depend on
        // this screen still existing.
        const Ref<VeilActivation> veil = whiteVeilBehaviour;
        whiteVeilBehaviour->AnimateFrontVeilTransparency(false, [veil] {
            if (veil) veil->ResetFrontVeil();
        });
    }
    // The entry point belongs to one visit; the next one has to call SetPlacement again.
    placement = Placement::undefined;
    ToggleTopbarStoreButton(true);
    for (const Ref<ShopContentBlock>& block : contentBlocks) {
        if (!block) continue;
        block->OnClose();
        block->AnimateBlock(false);
    }
    UpdateTabs();
    NavScreen::ConfigurePreHide(std::move(callback));
}

void UIStore::ToggleTopbarStoreButton(bool active)
{
    for (const Ref<NavTopBar>& bar : topBars)
        if (auto* topbar = dynamic_cast<UITopbar*>(bar.get())) topbar->ToggleStoreButton(active);
}
