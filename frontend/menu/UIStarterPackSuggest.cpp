/*
 * Copies the starter pack's two prices from the store into the labels. SetupPrice is the single
 * path for writing them, reached on enable when the store is already initialised, from the store's
 * ready event, and each time the garage screen is shown.
 */
#include "frontend/menu/UIStarterPackSuggest.h"

#include <string>

#include "frontend/garage/UIGarage.h"
#include "monetization/store/InApp.h"
#include "monetization/store/InAppsManager.h"
#include "platform/ui_text.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
std::string SuggestedPriceOf(StoreItem item)
{
    InAppsManager* store = InAppsManager::instance();
    const InApp* inApp = store ? store->GetInappByItemID(item) : nullptr;
    return inApp ? inApp->GetPrice() : std::string();
}
}  // namespace

void UIStarterPackSuggest::SetupPrice()
{
    Text* price = lbPrice.get();
    const std::string current = SuggestedPriceOf(StoreItem::starter_pack);
    // An empty price keeps the labels as they are, and the old price is rewritten only together
    // with a changed current one.
    if (!price || current.empty() || current == price->text()) return;
    price->SetText(current);
    if (Text* old = lbOldPrice.get()) old->SetText(SuggestedPriceOf(StoreItem::starter_no_discount));
}

void UIStarterPackSuggest::OnEnable()
{
    const InAppsManager* store = InAppsManager::instance();
    // The ready event may have been raised before this component subscribed.
    if (store && store->initialized()) SetupPrice();
    InAppsManager::InAppsAreReady.Add(this, &UIStarterPackSuggest::SetupPrice);
    UINavigationManager::ScreenShowed.Add(this, &UIStarterPackSuggest::OnScreenShowed);
}

void UIStarterPackSuggest::OnDisable()
{
    InAppsManager::InAppsAreReady.Remove(this, &UIStarterPackSuggest::SetupPrice);
    UINavigationManager::ScreenShowed.Remove(this, &UIStarterPackSuggest::OnScreenShowed);
}

void UIStarterPackSuggest::OnScreenShowed(NavScreen* screen)
{
    if (dynamic_cast<UIGarage*>(screen)) SetupPrice();
}
