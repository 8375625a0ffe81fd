/*
 * Writes prices and rewards from the store catalogue when the popup is configured, then keeps the
 * timer label running from pre-show until pre-hide. The popUpAcive flag opens and closes that
 * window, and Update does nothing outside it. While the component is enabled, the store's ready
 * event rewrites the prices and a language change rewrites the reward amounts. A missing store or
 * product leaves prices empty and rewards at zero.
 */
#include "frontend/menu/UIStarterPackPopUp.h"

#include "frame/Conversor.h"
#include "frame/LocalizationManager.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManager.h"
#include "frontend/menu/UIPackCarOfferCard.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/store/PopupBehaviour.h"
#include "platform/engine.h"
#include "platform/ui_text.h"

namespace {
std::string PriceOf(StoreItem item)
{
    InAppsManager* store = InAppsManager::instance();
    const InApp* inApp = store ? store->GetInappByItemID(item) : nullptr;
    return inApp ? inApp->GetPrice() : std::string();
}
}  // namespace

// Looked up afresh on each call, and null while the store manager is missing or has no such pack,
// so callers check the result.
InAppStarterPack* UIStarterPackPopUp::starter() const
{
    InAppsManager* store = InAppsManager::instance();
    return store ? store->GetInappByItemID<InAppStarterPack>(StoreItem::starter_pack) : nullptr;
}

void UIStarterPackPopUp::ConfigurePopUp(PopUpCallback callback)
{
    UpdatePrice();
    UpdateRewardLabel();
    NavPopUp::ConfigurePopUp(std::move(callback));
}

void UIStarterPackPopUp::UpdatePrice()
{
    if (Text* label = lbPrice.get()) label->SetText(starter() ? PriceOf(StoreItem::starter_pack) : std::string());
    if (Text* label = lbPriceOld.get()) label->SetText(PriceOf(StoreItem::starter_no_discount));
}

void UIStarterPackPopUp::UpdateRewardLabel()
{
    const InAppStarterPack* pack = starter();
    using DAREdovu::Utils::Conversor;
    if (Text* label = lbSoftCurrency.get()) label->SetText(Conversor::GetNumericFormat(pack ? pack->softCurrency : 0));
    if (Text* label = lbHardCurrency.get()) label->SetText(Conversor::GetNumericFormat(pack ? pack->hardCurrency : 0));
}

void UIStarterPackPopUp::ConfigurePreShow(PopUpCallback callback)
{
    NavPopUp::ConfigurePreShow(std::move(callback));
    popUpAcive = true;
    // Fills the timer at once; otherwise it would hold its previous text until the first tick in
    // Update.
    RefreshCountdown();
}

void UIStarterPackPopUp::ConfigurePostShow(PopUpCallback callback)
{
    ManagerPopups* popups = ManagerPopups::instance();
    if (PopupBehaviour* rule = popups ? popups->GetPopup(ABTest_popups::PopupType::starter_pack) : nullptr) ++rule->timesShowed;
    NavPopUp::ConfigurePostShow(std::move(callback));
}

void UIStarterPackPopUp::ConfigurePreHide(PopUpCallback callback)
{
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->RestartChrono();
    popUpAcive = false;
    NavPopUp::ConfigurePreHide(std::move(callback));
}

void UIStarterPackPopUp::RefreshCountdown()
{
    TimeManager* clock = TimeManager::instance();
    TimeDataInfo* data = clock ? clock->GetData() : nullptr;
    timeSpan = data ? data->RemainingStarterPackTime() : TimeSpan{};
    if (Text* label = lbTimer.get()) label->SetText(UIPackCarOfferCard::CountdownText(timeSpan));
}

void UIStarterPackPopUp::Update()
{
    if (!popUpAcive) return;
    // With frames of 0.4 s the timer goes 1.0, 0.6, 0.2, -0.2, so the label refreshes after 1.2 s
    // and the overshoot is dropped. The remaining time is read anew at each tick, so such delays
    // do not add up in the label.
    _timer -= engine().time().deltaTime();
    if (_timer > 0.0f) return;
    RefreshCountdown();
    _timer = 1.0f;
}

void UIStarterPackPopUp::PurchasePack()
{
    const InAppStarterPack* pack = starter();
    // Without a pack neither the purchase nor the click event goes out.
    if (!pack) return;
    pack->DoPurchase(placement);
    ManagerAnalytics::FirePopUpClicked("starter_pack");
}

void UIStarterPackPopUp::OnEnable()
{
    LocalizationManager::OnLocalized.Add(this, &UIStarterPackPopUp::UpdateRewardLabel);
    InAppsManager::InAppsAreReady.Add(this, &UIStarterPackPopUp::UpdatePrice);
}

void UIStarterPackPopUp::OnDisable()
{
    LocalizationManager::OnLocalized.Remove(this, &UIStarterPackPopUp::UpdateRewardLabel);
    InAppsManager::InAppsAreReady.Remove(this, &UIStarterPackPopUp::UpdatePrice);
}
