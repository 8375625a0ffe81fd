// A developer tool of a test scene: it starts the purchase store on the live remote catalogue with every product
// declared consumable, consumes whatever the store delivers (granting nothing) and buys products for tests, so a
// test account's purchases can be cleared and made again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "monetization/store/StoreItem.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/purchases.h"

class InApp;
class Text;

class InAppsManagerRemover : public Component {
public:
    static inline Event<> InAppsAreReady;
    static inline Event<StoreItem> PurchaseDone;
    static inline Event<PurchaseFailureReason> PurchaseFailed;

    bool IsReady() const { return started; }
    void BuyProduct(StoreItem item);
    void BuyProductID(const std::string& productId);
    const PurchaseProduct* GetProductMetadata(StoreItem item) const;
    void DebugListProducts() const;

    Ref<Text> mLabel;
    std::vector<std::shared_ptr<InApp>> inApps;
    bool currentPurchase = false;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnInitialized(bool ready);
    void OnPurchase(const PurchaseResult& result);
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
    void ShowPopupSuccessfull(StoreItem item);
    void ShowPopupFailedPurchase(PurchaseFailureReason reason);
    void StopListening();
    void SetLabel(const char* text);

    bool started = false;
};
