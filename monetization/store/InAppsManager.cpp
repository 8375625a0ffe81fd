/*
 * Runs the store from start-up to the granted purchase. Initialize waits for the online services,
 * then sends the catalogue and starts the store against a timeout; success and failure meet in
 * FinishStart. BuyProduct opens the wait popup and asks the store, whose answers, like the
 * purchases it reports unasked, pass through OnPurchaseResult to the receipt check and the grant,
 * or to a failure. Update carries on what the callbacks leave in shared members: queued actions,
 * payment timers and pending events.
 */
#include "monetization/store/InAppsManager.h"

#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "frame/ManagerErrors.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/analytics/AnalyticsConversor.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "monetization/store/InApp.h"
#include "monetization/store/InAppDataCache.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/online_services.h"
#include "platform/prefs.h"
#include "platform/purchases.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UILoadingProcess.h"
#include "ui/navigation/UINavigationManager.h"

#include <stdexcept>

namespace {
PurchaseProductType StoreType(ProductType type)
{
    switch (type) {
    case ProductType::Consumable: return PurchaseProductType::Consumable;
    case ProductType::NonConsumable: return PurchaseProductType::NonConsumable;
    case ProductType::Subscription: return PurchaseProductType::Subscription;
    }
    // Reached only by a value outside the three named kinds, which then counts as a consumable.
    return PurchaseProductType::Consumable;
}

// The name serves as the store's product id, both when the catalogue is sent and when a receipt is
// matched to its entry, so the two must be built the same way.
std::string ItemName(StoreItem item) { return std::string(EnumName(item).value_or("")); }
}  // namespace

InAppsManager::InAppsManager()
{
    coppaDependency = true;
}

void InAppsManager::ResetForNewRun()
{
    // The events are static, so their listeners would otherwise outlive the manager they were
    // added for.
    InAppsAreReady.Clear();
    PurchaseDone.Clear();
    PurchaseFailed.Clear();
}

void InAppsManager::Initialize(std::function<void()> onInitialize)
{
    initializing = true;
    onInitializeCached = std::move(onInitialize);
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::InApps, PluginState::INITIALIZING);
    ManagerErrors::SetCustomKey(Name + Initialization, "_Initialize");
    LoadPersistentData();
    servicesReady = false;
    OnlineServices* services = GameHost::onlineServices();
    // With no services to wait for, or with them already up, the start continues within this call.
    if (!services || services->State() == OnlineServicesState::Initialized) {
        OnServicesReady();
        return;
    }
    // The answer can come after the manager is gone, so the Ref is tested before use. An error is
    // only reported; the store is tried all the same.
    services->Initialize([self = Ref<InAppsManager>(this)](const std::string& error) {
        if (!self) return;
        if (!error.empty()) {
            ManagerErrors::Notify(std::runtime_error("InAppsManager: the online services did not start: " + error),
                                  ManagerErrors::Severity::Error);
        }
        self->OnServicesReady();
    });
}

// The purchase store starts once the online services are up, or have failed to start.
void InAppsManager::OnServicesReady()
{
    servicesReady = true;
    RemoteConfig* config = RemoteConfig::instance();
    if (config && config->inGameData) inApps = config->inGameData->abtest_inapps.inapps();
    // The cached prices must be in place before InitializePurchasing, which copies each offline
    // price into the store's catalogue.
    for (const std::shared_ptr<InApp>& inApp : inApps) InAppDataCache::LoadInAppData(*inApp);
    PurchaseStore* store = GameHost::purchases();
    if (!store) {
        OnInitializeFailed();
        return;
    }
    ManagerErrors::SetCustomKey(Name + Initialization, "OnlineServicesReady");
    // Set before the store starts, so that a purchase left from an earlier run finds a listener if
    // it is reported during the start.
    store->SetPurchaseListener([self = Ref<InAppsManager>(this)](const PurchaseResult& result) {
        if (self) self->OnPurchaseResult(result);
    });
    InitializePurchasing(*store);
}

// A record that does not read keeps the empty record: no VIP daily grant rather than a wrong one.
void InAppsManager::LoadPersistentData()
{
    const Prefs* prefs = GameHost::prefs();
    const std::string stored = prefs ? prefs->GetString(kPersistentKey) : std::string();
    if (stored.empty()) return;
    JsonRead<Inapps_DAO> read = FromJson<Inapps_DAO>(stored);
    if (!read.value) {
        engine().log().Error("InAppsManager: the store record cannot be read: " + read.error);
        return;
    }
    persistentData = std::move(*read.value);
}

void InAppsManager::SavePersistentData()
{
    persistentData.dirty = false;
    if (Prefs* prefs = GameHost::prefs()) prefs->SetString(kPersistentKey, ToJson(persistentData));
}

// Each catalogue entry becomes one store product whose id is the entry's item name.
void InAppsManager::InitializePurchasing(PurchaseStore& store)
{
    ManagerErrors::SetCustomKey(Name + Initialization, "InitializePurchasing");
    std::vector<PurchaseCatalogueEntry> catalogue;
    for (const std::shared_ptr<InApp>& inApp : inApps) {
        catalogue.push_back({ItemName(inApp->item), StoreType(inApp->product_type), inApp->price_no_internet});
    }
    ManagerErrors::SetCustomKey(Name + Initialization, "InitializePurchasing_Started");
    // The timeout runs before the store is asked, so the start comes to an end even if the store
    // never answers.
    StartRoutine(StartTimeout());
    store.Initialize(std::move(catalogue), [self = Ref<InAppsManager>(this)](bool ready) {
        if (!self) return;
        if (ready) self->OnInitialized();
        else self->OnInitializeFailed();
    });
}

// Ends the wait for a silent store without cancelling its request. If the store answers later,
// OnInitialized still makes purchases possible, moves the state from NOT_INITIALIZED to READY and
// queues InAppsAreReady a second time.
Routine InAppsManager::StartTimeout()
{
    co_await WaitForSecondsRealtime{kStartTimeoutSeconds};
    // A failed start sets this flag too, so the timeout acts only when neither outcome has been
    // reported.
    if (isInitialized) co_return;
    OnInitializeFailed();
    engine().log().Error("InAppsManager InitilizeError TimeOut");
    ManagerErrors::SetCustomKey(Name + Initialization, "ErrorTimeOuttOnInitializeFailed");
}

void InAppsManager::OnInitialized()
{
    ManagerErrors::SetCustomKey(Name + Initialization, "OnInitialized");
    // Must come before the loop, because GetProductMetadata returns null until this is set.
    storeReady = true;
    for (const std::shared_ptr<InApp>& inApp : inApps) {
        const PurchaseProduct* product = GetProductMetadata(inApp->item);
        // A product the store does not list keeps its offline price and gets no store data.
        if (!product) continue;
        inApp->internetData = *product;
        InAppDataCache::SaveInAppData(*inApp);
    }
    ManagerErrors::SetCustomKey(Name + Initialization, "finished");
    FinishStart(true);
}

void InAppsManager::OnInitializeFailed()
{
    ManagerErrors::SetCustomKey(Name + Initialization, "OnInitializeFailed");
    FinishStart(false);
}

// The common end of a successful and a failed start. Both set isInitialized, so CanInitialize
// refuses another attempt even after a failure.
void InAppsManager::FinishStart(bool ready)
{
    const PluginState finalState = ready ? PluginState::READY : PluginState::NOT_INITIALIZED;
    state = finalState;
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::InApps, finalState);
    // The exchange empties the stored callback, so a late store answer after a timeout cannot run
    // it again. It is queued ahead of InAppsAreReady and therefore runs at least one frame
    // earlier.
    if (onInitializeCached) actionsOnResume.push_back(std::exchange(onInitializeCached, nullptr));
    isInitialized = true;
    initializing = false;
    InitializationController::mainControllersStatus[kStatusDigit] = ready ? 0 : 1;
    actionsOnResume.push_back([] { InAppsAreReady.Raise(); });
}

void InAppsManager::ApplicationPause()
{
    // Both timers restart but the processing flags stay set: a payment paused after 20 s gets a
    // full 30 s again on resume.
    paymentCooldownTimer = 0.0f;
    pendingProductCooldownTimer = 0.0f;
    isPaused = true;
}

InApp* InAppsManager::GetInappByItemID(StoreItem item) const
{
    for (const std::shared_ptr<InApp>& inApp : inApps) {
        if (inApp && inApp->item == item) return inApp.get();
    }
    return nullptr;
}

const PurchaseProduct* InAppsManager::GetProductMetadata(StoreItem item) const
{
    PurchaseStore* store = GameHost::purchases();
    if (!store || !storeReady) return nullptr;
    const std::string id = ItemName(item);
    for (const PurchaseProduct& product : store->Products()) {
        if (product.id == id) return &product;
    }
    return nullptr;
}

// The checks go from the general obstacle to the particular one, so that the reason fits: no
// connection, no running store, no such product. They come before the popup opens and therefore
// have nothing to undo.
void InAppsManager::BuyProduct(Placements_Purchase placement, StoreItem item)
{
    TimeManager* clock = TimeManager::instance();
    if (clock && !clock->isInternetAvailable()) {
        LaunchPurchaseFailed(PurchaseFailureReasonCustom::ConnectionError);
        return;
    }
    if (!GameHost::purchases() || !storeReady) {
        LaunchPurchaseFailed(PurchaseFailureReasonCustom::PurchasingUnavailable);
        return;
    }
    const PurchaseProduct* product = GetProductMetadata(item);
    if (!product) {
        LaunchPurchaseFailed(PurchaseFailureReasonCustom::ProductUnavailable);
        return;
    }
    // Marks a purchase asked for in this run; ReportRevenue uses it to tell such a purchase from a
    // recovered one.
    flagPurchasingProduct = true;
    uiLoading = true;
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowPopUp<UILoadingProcess>();
    IAP_Placement = placement;
    // Kept for OnPurchaseFailed, which looks up the product's type when the store reports a
    // duplicate.
    IAP_StoreItem = item;
    BuyProductID(product->id);
}

void InAppsManager::BuyProductID(const std::string& productId)
{
    if (!GameHost::purchases()) {
        LaunchPurchaseFailed(PurchaseFailureReasonCustom::PurchasingUnavailable);
        return;
    }
    PurchaseStore* store = GameHost::purchases();
    const PurchaseProduct* product = nullptr;
    for (const PurchaseProduct& candidate : store->Products()) {
        if (candidate.id == productId) product = &candidate;
    }
    // No store answer will follow this refusal, so the flag and the popup set by BuyProduct have
    // to be undone here.
    if (!product || !product->availableToPurchase) {
        flagPurchasingProduct = false;
        CloseWaitPopup();
        TurnOffPaymentProcess();
        LaunchPurchaseFailed(PurchaseFailureReasonCustom::ProductUnavailable);
        return;
    }
    // All of this is set before the call, since an answer arriving inside Purchase would otherwise
    // have its clean-up overwritten. Two watches start: one limits the whole payment to 30 s, the
    // other looks for a deferred payment during the first 5 s.
    pendingProduct = product->id;
    isProcessingPayment = true;
    paymentCooldownTimer = 0.0f;
    isPurchaseProcessing = true;
    pendingProductCooldownTimer = 0.0f;
    store->Purchase(product->id, [self = Ref<InAppsManager>(this)](const PurchaseResult& result) {
        if (self) self->OnPurchaseResult(result);
    });
}

void InAppsManager::OnPurchaseResult(const PurchaseResult& result)
{
    if (!result.receipt) {
        // The cast needs the store's failure codes to carry the same numbers as this enum.
        OnPurchaseFailed(static_cast<PurchaseFailureReasonCustom>(result.failure));
        return;
    }
    ProcessPurchase(*result.receipt);
}

InAppsManager::PurchaseProcessingResult InAppsManager::ProcessPurchase(const PurchaseReceipt& receipt)
{
    // The store has answered, so the popup and the payment timeout end here, even if the receipt
    // server has yet to reply.
    CloseWaitPopup();
    TurnOffPaymentProcess();
    return InternalProcessPurchase(receipt);
}

// A deferred purchase is left for its paid report; then the receipt is checked, on the receipt server when
// there is one (the answer comes later), else by the store. Nothing is granted or confirmed before.
InAppsManager::PurchaseProcessingResult InAppsManager::InternalProcessPurchase(const PurchaseReceipt& receipt)
{
    PurchaseStore* store = GameHost::purchases();
    if (!store || store->IsDeferred(receipt.productId)) return PurchaseProcessingResult::Pending;
    ReceiptServer* server = GameHost::receiptServer();
    if (!server) return GrantVerified(receipt, store->VerifyReceipt(receipt));
    // The callback holds its own copy of the receipt, because the caller's reference may be gone
    // by the time the verdict arrives.
    server->Verify(receipt, [self = Ref<InAppsManager>(this), receipt](ReceiptVerdict verdict) {
        if (self) self->OnReceiptVerdict(receipt, verdict);
    });
    // This result only says that the verdict is outstanding; the later outcome of GrantVerified is
    // not returned to the caller.
    return PurchaseProcessingResult::Pending;
}

// Without a server's word nothing is granted or confirmed: the store reports the purchase again at the next start.
void InAppsManager::OnReceiptVerdict(const PurchaseReceipt& receipt, ReceiptVerdict verdict)
{
    PurchaseStore* store = GameHost::purchases();
    if (!store) return;
    if (verdict == ReceiptVerdict::NoAnswer) {
        engine().log().Error("InAppsManager: the receipt server gave no answer; nothing is granted");
        // With the flag cleared, a later report of this purchase counts as recovered.
        flagPurchasingProduct = false;
        LaunchPurchaseFailed(PurchaseFailureReasonCustom::ConnectionError);
        return;
    }
    // The store learns the verdict before GrantVerified can confirm the purchase.
    store->NoteVerification(receipt, verdict == ReceiptVerdict::Valid);
    GrantVerified(receipt, verdict == ReceiptVerdict::Valid);
}

// A refused receipt and a product the catalogue does not know grant nothing and stay unconfirmed. Any granted
// purchase removes ads for good.
InAppsManager::PurchaseProcessingResult InAppsManager::GrantVerified(const PurchaseReceipt& receipt, bool valid)
{
    PurchaseStore* store = GameHost::purchases();
    if (!valid) {
        engine().log().Error("InAppsManager: a purchase receipt does not carry the store's signature; nothing is granted");
        flagPurchasingProduct = false;
        LaunchPurchaseFailed(PurchaseFailureReasonCustom::SignatureInvalid);
        return PurchaseProcessingResult::Pending;
    }
    // The set lives in memory and catches repeats within one run. The repeat is confirmed again
    // without a second grant, so the store can stop reporting it.
    if (grantedTransactions.contains(receipt.transactionId)) {
        engine().log().Warning("InAppsManager: transaction " + receipt.transactionId + " was granted already");
        store->ConfirmPurchase(receipt);
        return PurchaseProcessingResult::Complete;
    }
    InApp* inApp = nullptr;
    for (const std::shared_ptr<InApp>& candidate : inApps) {
        if (candidate && ItemName(candidate->item) == receipt.productId) {
            inApp = candidate.get();
            break;
        }
    }
    if (!inApp) {
        ManagerErrors::Notify(std::runtime_error("InAppsManager: the store reported " + receipt.productId +
                                                 ", which the catalogue does not hold"),
                              ManagerErrors::Severity::Error);
        return PurchaseProcessingResult::Pending;
    }
    if (PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord()) {
        record->SetHasBoughtSomething(true);
        record->SetHasRemoveAds(true);
    }
    if (ManagerAnalytics* analytics = ManagerAnalytics::instance()) analytics->SetAnalyticsUser();
    ReportRevenue(*inApp, receipt);
    // Noted before the callback, so that a repeated report arriving during the grant takes the
    // branch for granted transactions.
    grantedTransactions.insert(receipt.transactionId);
    inApp->PurchaseSuccessfullCallback();
    RaisePurchaseDone(inApp->item);
    // The save is requested after the goods are added and before the store is told. If the order
    // were reversed, a stop in between could leave a confirmed purchase whose goods were never
    // saved.
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
    store->ConfirmPurchase(receipt);
    return PurchaseProcessingResult::Complete;
}

// The revenue report keeps only the byte counts of the receipt's data and signature.
void InAppsManager::ReportRevenue(const InApp& inApp, const PurchaseReceipt& receipt)
{
    // No purchase from BuyProduct is waiting, so the store has reported one on its own: it is
    // marked as recovered and sends no revenue event.
    if (!flagPurchasingProduct) {
        if (PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord()) record->SetPurchasesRecovered(true);
        return;
    }
    // One request accounts for one revenue event; a further report without a new request counts as
    // recovered.
    flagPurchasingProduct = false;
    ManagerAnalytics* analytics = ManagerAnalytics::instance();
    if (!analytics) return;
    const std::string storeId = inApp.GetProductId();
    const std::string isoCode = inApp.internetData ? inApp.internetData->isoCurrencyCode : std::string();
    const double price = inApp.internetData ? inApp.internetData->localizedPrice : 0.0;
    analytics->FireRevenue(isoCode, price, storeId, AnalyticsConversor::GetPriceReferenceFromProductID(storeId),
                           receipt.payload, receipt.signature);
}

void InAppsManager::RaisePurchaseDone(StoreItem item)
{
    // While paused, the item waits in a single slot for the first Update after the resume.
    // Otherwise the listeners run inside this call, before GrantVerified requests the save.
    if (isPaused) {
        pendingPurchaseDone = true;
        pendingPurchaseDone_StoreItem = item;
        return;
    }
    PurchaseDone.Raise(item, true);
}

void InAppsManager::OnPurchaseFailed(PurchaseFailureReasonCustom reason)
{
    flagPurchasingProduct = false;
    CloseWaitPopup();
    TurnOffPaymentProcess();
    // A duplicate of a consumable becomes ProductUnavailable. Other products keep
    // DuplicateTransaction, so listeners can treat the two cases differently.
    if (reason == PurchaseFailureReasonCustom::DuplicateTransaction) {
        const InApp* inApp = GetInappByItemID(IAP_StoreItem);
        if (inApp && inApp->product_type == ProductType::Consumable) reason = PurchaseFailureReasonCustom::ProductUnavailable;
    }
    LaunchPurchaseFailed(reason);
}

void InAppsManager::CloseWaitPopup()
{
    // Several paths can end the same purchase; the flag lets only the first of them unstack the
    // popup.
    if (!uiLoading) return;
    uiLoading = false;
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ForceUnstackPopUp<UILoadingProcess>();
}

void InAppsManager::TurnOffPaymentProcess()
{
    isProcessingPayment = false;
    paymentCooldownTimer = 0.0f;
}

void InAppsManager::TurnOffPendingProduct()
{
    isPurchaseProcessing = false;
    pendingProductCooldownTimer = 0.0f;
}

// Only notes the failure and leaves the event to Update, so callers can finish their own clean-up
// before any listener runs.
void InAppsManager::LaunchPurchaseFailed(PurchaseFailureReasonCustom reason)
{
    pendingPurchaseFailed = true;
    pendingPuchaseFailedReason = reason;
}

// A purchase the store holds as deferred closes the wait popup within the watch's first 5 s, with no event.
void InAppsManager::WatchDeferredPayment()
{
    if (!isPurchaseProcessing) return;
    pendingProductCooldownTimer += engine().time().deltaTime();
    // After 5 s only this watch stops; the payment timeout goes on counting to 30 s.
    if (pendingProductCooldownTimer >= pendingProductCooldown) {
        TurnOffPendingProduct();
        return;
    }
    PurchaseStore* store = GameHost::purchases();
    if (!store || !store->IsDeferred(pendingProduct)) return;
    CloseWaitPopup();
    TurnOffPendingProduct();
    // A deferred payment may take far longer than 30 s, so the timeout is stopped as well; left
    // running, it would report a ConnectionError for a purchase that is still open.
    TurnOffPaymentProcess();
}

void InAppsManager::Update()
{
    if (isPaused) return;
    // Empty entries are dropped without costing a frame, and the first real action ends the loop.
    // A start callback followed by the ready event thus takes two frames. Each action leaves the
    // queue before it runs, so it may add new ones.
    while (!actionsOnResume.empty()) {
        auto action = std::move(actionsOnResume.front());
        actionsOnResume.pop_front();
        if (!action) continue;
        action();
        break;
    }
    if (isProcessingPayment) {
        paymentCooldownTimer += engine().time().deltaTime();
        // The store's request is not cancelled, so a receipt that comes after this timeout is
        // still checked and granted. The failure noted here is raised further down in the same
        // Update.
        if (paymentCooldownTimer > paymentCooldown) {
            LaunchPurchaseFailed(PurchaseFailureReasonCustom::ConnectionError);
            TurnOffPaymentProcess();
        }
    }
    WatchDeferredPayment();
    if (pendingPurchaseDone) {
        pendingPurchaseDone = false;
        PurchaseDone.Raise(pendingPurchaseDone_StoreItem, true);
    }
    if (pendingPurchaseFailed) {
        // Cleared before the event: a listener that tries again and fails at once sets the flag
        // anew, and that failure is raised in the next Update.
        pendingPurchaseFailed = false;
        PurchaseFailed.Raise(pendingPuchaseFailedReason);
    }
}
