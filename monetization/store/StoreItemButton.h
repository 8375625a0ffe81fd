// A button bound to one product of the in-app catalogue: it shows while the catalogue holds the product, writes
// its price into its label (again once the store has started) and buys it on a tap.
#pragma once

#include "monetization/store/InAppsManager.h"
#include "monetization/store/StoreItem.h"
#include "platform/component.h"

class InApp;
class Text;

class StoreItemButton : public Component {
public:
    static constexpr const char* kOldLabelError = "Using an old text component! Update this to TMP!";

    StoreItem storeItem = StoreItem::minipack;
    InApp* item = nullptr;
    Ref<Text> lbPrice;
    InAppsManager::Placements_Purchase placementPurchase = InAppsManager::Placements_Purchase::none;

    virtual void OnPurchaseDone(StoreItem, bool) {}
    virtual void SetupElement();
    virtual void UpdateIAPPrice();
    virtual void OnInappReady();
    virtual void UpdateElement() {}
    virtual void ClickAction();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void WritePrice();
};
