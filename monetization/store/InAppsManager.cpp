#include "monetization/store/InAppsManager.h"

#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "frame/ManagerErrors.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "monetization/store/InApp.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/purchases.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UILoadingProcess.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
PurchaseProductType StoreType(ProductType type)
{
    switch (type) {
    case ProductType::Consumable: return PurchaseProductType::Consumable;
    case ProductType::NonConsumable: return PurchaseProductType::NonConsumable;
    case ProductType::Subscription: return PurchaseProductType::Subscription;
    }
    return PurchaseProductType::Consumable;
}

std::string ItemName(StoreItem item) { return std::string(EnumName(item).value_or("")); }

void CloseWaitPopup()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ForceUnstackPopUp<UILoadingProcess>();
}
}  // namespace

InAppsManager::InAppsManager()
{
    coppaDependency = true;
}

void InAppsManager::ResetForNewRun()
{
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
    RemoteConfig* config = RemoteConfig::instance();
    if (config && config->inGameData) inApps = config->inGameData->abtest_inapps.inapps();
    PurchaseStore* store = GameHost::purchases();
    if (!store) {
        OnInitializeFailed();
        return;
    }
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
    StartRoutine(StartTimeout());
    store.Initialize(std::move(catalogue), [self = Ref<InAppsManager>(this)](bool ready) {
        if (!self) return;
        if (ready) self->OnInitialized();
        else self->OnInitializeFailed();
    });
}

Routine InAppsManager::StartTimeout()
{
    co_await WaitForSecondsRealtime{kStartTimeoutSeconds};
    if (isInitialized) co_return;
    OnInitializeFailed();
    engine().log().Error("InAppsManager InitilizeError TimeOut");
    ManagerErrors::SetCustomKey(Name + Initialization, "ErrorTimeOuttOnInitializeFailed");
}

void InAppsManager::OnInitialized()
{
    ManagerErrors::SetCustomKey(Name + Initialization, "OnInitialized");
    storeReady = true;
    for (const std::shared_ptr<InApp>& inApp : inApps) {
        if (const PurchaseProduct* product = GetProductMetadata(inApp->item)) inApp->internetData = *product;
    }
    ManagerErrors::SetCustomKey(Name + Initialization, "finished");
    FinishStart(true);
}

void InAppsManager::OnInitializeFailed()
{
    ManagerErrors::SetCustomKey(Name + Initialization, "OnInitializeFailed");
    FinishStart(false);
}

void InAppsManager::FinishStart(bool ready)
{
    const PluginState finalState = ready ? PluginState::READY : PluginState::NOT_INITIALIZED;
    state = finalState;
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::InApps, finalState);
    if (onInitializeCached) actionsOnResume.push_back(std::exchange(onInitializeCached, nullptr));
    isInitialized = true;
    initializing = false;
    InitializationController::mainControllersStatus[kStatusDigit] = ready ? 0 : 1;
    actionsOnResume.push_back([] { InAppsAreReady.Raise(); });
}

void InAppsManager::ApplicationPause()
{
    paymentCooldownTimer = 0.0f;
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

void InAppsManager::BuyProduct(Placements_Purchase placement, StoreItem item)
{
    TimeManager* clock = TimeManager::instance();
    if (clock && !clock->isInternetAvailable()) {
        LaunchPurchaseFailed(PurchaseFailureReasonCustom::ConnectionError);
        return;
    }
    PurchaseStore* store = GameHost::purchases();
    if (!store || !storeReady) {
        LaunchPurchaseFailed(PurchaseFailureReasonCustom::PurchasingUnavailable);
        return;
    }
    const PurchaseProduct* product = GetProductMetadata(item);
    if (!product || !product->availableToPurchase) {
        LaunchPurchaseFailed(PurchaseFailureReasonCustom::ProductUnavailable);
        return;
    }
    flagPurchasingProduct = true;
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowPopUp<UILoadingProcess>();
    IAP_Placement = placement;
    IAP_StoreItem = item;
    isProcessingPayment = true;
    paymentCooldownTimer = 0.0f;
    store->Purchase(product->id, [self = Ref<InAppsManager>(this)](const PurchaseResult& result) {
        if (self) self->OnPurchaseResult(result);
    });
}

void InAppsManager::OnPurchaseResult(const PurchaseResult& result)
{
    if (!result.receipt) {
        OnPurchaseFailed(static_cast<PurchaseFailureReasonCustom>(result.failure));
        return;
    }
    PurchaseStore* store = GameHost::purchases();
    if (!store || !store->VerifyReceipt(*result.receipt)) {
        engine().log().Error("InAppsManager: a purchase receipt does not carry the store's signature; nothing is granted");
        OnPurchaseFailed(PurchaseFailureReasonCustom::SignatureInvalid);
        return;
    }
    CloseWaitPopup();
    isProcessingPayment = false;
    paymentCooldownTimer = 0.0f;
    ProcessPurchase(*result.receipt);
}

// Every reported purchase removes ads; the goods of one transaction are granted once.
void InAppsManager::ProcessPurchase(const PurchaseReceipt& receipt)
{
    if (!grantedTransactions.insert(receipt.transactionId).second) {
        engine().log().Warning("InAppsManager: transaction " + receipt.transactionId + " was granted already");
        return;
    }
    if (PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord()) {
        record->SetHasBoughtSomething(true);
        record->SetHasRemoveAds(true);
    }
    flagPurchasingProduct = false;
    for (const std::shared_ptr<InApp>& inApp : inApps) {
        if (ItemName(inApp->item) != receipt.productId) continue;
        inApp->PurchaseSuccessfullCallback();
        RaisePurchaseDone(inApp->item);
        break;
    }
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
}

void InAppsManager::RaisePurchaseDone(StoreItem item)
{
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
    isProcessingPayment = false;
    paymentCooldownTimer = 0.0f;
    if (reason == PurchaseFailureReasonCustom::DuplicateTransaction) {
        const InApp* inApp = GetInappByItemID(IAP_StoreItem);
        if (inApp && inApp->product_type == ProductType::Consumable) reason = PurchaseFailureReasonCustom::ProductUnavailable;
    }
    LaunchPurchaseFailed(reason);
}

void InAppsManager::LaunchPurchaseFailed(PurchaseFailureReasonCustom reason)
{
    pendingPurchaseFailed = true;
    pendingPuchaseFailedReason = reason;
}

void InAppsManager::Update()
{
    if (isPaused) return;
    if (!actionsOnResume.empty()) {
        auto action = std::move(actionsOnResume.front());
        actionsOnResume.pop_front();
        if (action) action();
    }
    if (isProcessingPayment) {
        paymentCooldownTimer += engine().time().deltaTime();
        if (paymentCooldownTimer > paymentCooldown) {
            LaunchPurchaseFailed(PurchaseFailureReasonCustom::ConnectionError);
            isProcessingPayment = false;
            paymentCooldownTimer = 0.0f;
        }
    }
    if (pendingPurchaseDone) {
        pendingPurchaseDone = false;
        PurchaseDone.Raise(pendingPurchaseDone_StoreItem, true);
    }
    if (pendingPurchaseFailed) {
        pendingPurchaseFailed = false;
        PurchaseFailed.Raise(pendingPuchaseFailedReason);
    }
}
