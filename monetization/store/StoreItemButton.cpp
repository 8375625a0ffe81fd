/*
 * Binds a button to a catalogue product. Enabling it subscribes to purchases and looks the product
 * up, which fills in the price or hides the button; disabling drops both static subscriptions. A
 * button hidden for lack of its product therefore hears nothing until something switches it on
 * again.
 */
#include "monetization/store/StoreItemButton.h"

#include "monetization/store/InApp.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"

void StoreItemButton::Start()
{
    Button* button = gameObject().GetComponent<Button>();
    if (!button) return;
    button->onClick.Remove(this, &StoreItemButton::ClickAction);
    button->onClick.Add(this, &StoreItemButton::ClickAction);
}

void StoreItemButton::OnEnable()
{
    InAppsManager::PurchaseDone.Remove(this, &StoreItemButton::OnPurchaseDone);
    InAppsManager::PurchaseDone.Add(this, &StoreItemButton::OnPurchaseDone);
    SetupElement();
}

void StoreItemButton::OnDisable()
{
    InAppsManager::PurchaseDone.Remove(this, &StoreItemButton::OnPurchaseDone);
    InAppsManager::InAppsAreReady.Remove(this, &StoreItemButton::OnInappReady);
}

void StoreItemButton::SetupElement()
{
    InAppsManager* manager = InAppsManager::instance();
    item = manager ? manager->GetInappByItemID(storeItem) : nullptr;
    if (item) UpdateIAPPrice();
    // Hiding runs OnDisable, which undoes the subscription OnEnable has just made.
    gameObject().SetActive(item != nullptr);
}

void StoreItemButton::UpdateIAPPrice()
{
    InAppsManager* manager = InAppsManager::instance();
    if (manager && !manager->IsReady()) {
        // The price is written now in any case and again when the store reports ready; removing
        // first keeps repeated set-ups from queueing the handler twice.
        InAppsManager::InAppsAreReady.Remove(this, &StoreItemButton::OnInappReady);
        InAppsManager::InAppsAreReady.Add(this, &StoreItemButton::OnInappReady);
    }
    WritePrice();
}

void StoreItemButton::OnInappReady()
{
    WritePrice();
    InAppsManager::InAppsAreReady.Remove(this, &StoreItemButton::OnInappReady);
}

void StoreItemButton::WritePrice()
{
    if (!lbPrice || !item) return;
    lbPrice->SetText(item->GetPrice());
    engine().log().Error(kOldLabelError);
}

void StoreItemButton::ClickAction()
{
    // Without a product the tap buys nothing, but UpdateElement still runs for subclasses.
    if (item) item->DoPurchase(placementPurchase);
    UpdateElement();
}
