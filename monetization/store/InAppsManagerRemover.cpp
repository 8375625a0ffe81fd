/*
 * Sets up the store in Awake, confirms deliveries in OnPurchase and reports outcomes through
 * static events. Awake builds the catalogue from the remote products and hands the store two
 * callbacks; OnInitialized then sets started, which BuyProduct and GetProductMetadata test before
 * touching the product list. The enum name of a StoreItem is the product id at registration,
 * purchase and delivery, so all three have to go through the same helper.
 */
#include "monetization/store/InAppsManagerRemover.h"

#include "frame/GameHost.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/store/InApp.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui_text.h"

namespace {
std::string InAppsManagerRemoverName(StoreItem item) { return std::string(EnumName(item).value_or("")); }
}  // namespace

void InAppsManagerRemover::Awake()
{
    SetLabel("Getting Input iAP form Input File");
    const RemoteConfig* config = RemoteConfig::instance();
    // Without a loaded configuration inApps keeps its current content, and the store is still
    // initialized with whatever catalogue that gives.
    if (config && config->inGameData) inApps = config->inGameData->abtest_inapps.inapps();
    SetLabel("Building Catalog iAP with Input File Info");
    std::vector<PurchaseCatalogueEntry> catalogue;
    for (const std::shared_ptr<InApp>& inApp : inApps) {
        catalogue.push_back({InAppsManagerRemoverName(inApp->item), PurchaseProductType::Consumable, inApp->price_no_internet,
                             inApp->GetProductId()});
    }
    SetLabel("Initialize IAP...");
    PurchaseStore* store = GameHost::purchases();
    // Leaving here keeps started false, so a later BuyProduct raises PurchasingUnavailable instead
    // of reaching for a store.
    if (!store) {
        engine().log().Info("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable");
        return;
    }
    // The callbacks can fire long after Awake, so they hold a Ref and test it on each call rather
    // than capturing this.
    const Ref<InAppsManagerRemover> self(*this);
    // The listener goes in before Initialize, so a purchase delivered while the store starts up
    // already has a receiver.
    store->SetPurchaseListener([self](const PurchaseResult& result) {
        if (self) self->OnPurchase(result);
    });
    store->Initialize(std::move(catalogue), [self](bool ready) {
        if (self) self->OnInitialized(ready);
    });
}

void InAppsManagerRemover::OnInitialized(bool ready)
{
    if (!ready) {
        engine().log().Info("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable");
        return;
    }
    SetLabel("Initialize IAP Finish");
    // Has to be set before the loop, because GetProductMetadata returns null while started is
    // false and no product would get its store data.
    started = true;
    for (const std::shared_ptr<InApp>& inApp : inApps) {
        // The product is copied into an InApp held by shared pointer, so other holders of that
        // object see the store data too. A product the store does not list keeps its earlier
        // internetData.
        if (const PurchaseProduct* product = GetProductMetadata(inApp->item)) inApp->internetData = *product;
    }
    // Raised after the loop, so listeners find IsReady true and the store data filled in.
    InAppsAreReady.Raise();
    DebugListProducts();
}

// Whatever the store delivers is consumed; nothing is granted.
void InAppsManagerRemover::OnPurchase(const PurchaseResult& result)
{
    PurchaseStore* store = GameHost::purchases();
    if (!result.receipt) {
        OnPurchaseFailed({}, result.failure);
        return;
    }
    SetLabel("IAP Consumed");
    engine().log().Info("PurchaseProcessingResult " + result.receipt->productId);
    // Confirmation comes before the lookup, so a receipt whose product is not in inApps is still
    // consumed, though PurchaseDone is not raised for it.
    if (store) store->ConfirmPurchase(*result.receipt);
    for (const std::shared_ptr<InApp>& inApp : inApps) {
        if (InAppsManagerRemoverName(inApp->item) == result.receipt->productId) {
            PurchaseDone.Raise(inApp->item);
            return;
        }
    }
}

void InAppsManagerRemover::BuyProduct(StoreItem item)
{
    if (started) {
        BuyProductID(InAppsManagerRemoverName(item));
    } else {
        PurchaseFailed.Raise(PurchaseFailureReason::PurchasingUnavailable);
    }
    currentPurchase = true;
    // Removing the handlers before adding them keeps one registration of each, however often
    // BuyProduct is called.
    StopListening();
    PurchaseDone.Add(this, &InAppsManagerRemover::ShowPopupSuccessfull);
    PurchaseFailed.Add(this, &InAppsManagerRemover::ShowPopupFailedPurchase);
}

void InAppsManagerRemover::BuyProductID(const std::string& productId)
{
    PurchaseStore* store = GameHost::purchases();
    if (!store) return;
    for (const PurchaseProduct& product : store->Products()) {
        if (product.id != productId || !product.availableToPurchase) continue;
        const Ref<InAppsManagerRemover> self(*this);
        store->Purchase(product.id, [self](const PurchaseResult& result) {
            if (self) self->OnPurchase(result);
        });
    }
}

// Gives a pointer, not a copy, and null before initialization or for an unlisted product.
// OnInitialized copies the product at once instead of keeping the pointer.
const PurchaseProduct* InAppsManagerRemover::GetProductMetadata(StoreItem item) const
{
    const PurchaseStore* store = GameHost::purchases();
    if (!store || !started) return nullptr;
    for (const PurchaseProduct& product : store->Products()) {
        if (product.id == InAppsManagerRemoverName(item)) return &product;
    }
    return nullptr;
}

void InAppsManagerRemover::DebugListProducts() const
{
    const PurchaseStore* store = GameHost::purchases();
    if (!store) return;
    for (const PurchaseProduct& product : store->Products()) {
        engine().log().Info(product.title + " - " + product.description + " - " + product.isoCurrencyCode + " - " +
                            std::to_string(product.localizedPrice) + " - " + product.localizedPriceString);
    }
}

void InAppsManagerRemover::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason)
{
    const std::string name(EnumName(reason).value_or("Unknown"));
    engine().log().Info("OnPurchaseFailed: FAIL. Product: " + productId);
    engine().log().Info("OnPurchaseFailed: FAIL. Reason: " + name);
    PurchaseFailed.Raise(reason);
}

void InAppsManagerRemover::ShowPopupSuccessfull(StoreItem) { StopListening(); }
void InAppsManagerRemover::ShowPopupFailedPurchase(PurchaseFailureReason) { StopListening(); }

void InAppsManagerRemover::StopListening()
{
    PurchaseDone.Remove(this, &InAppsManagerRemover::ShowPopupSuccessfull);
    PurchaseFailed.Remove(this, &InAppsManagerRemover::ShowPopupFailedPurchase);
}

// The events are static and outlive this component, so handlers must not stay registered once it
// is disabled.
void InAppsManagerRemover::OnDisable() { StopListening(); }

void InAppsManagerRemover::SetLabel(const char* text)
{
    if (Text* label = mLabel.get()) label->SetText(text);
}
