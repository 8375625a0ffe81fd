// The in-app purchase manager, a start-up service after the consent. It hands the remote in-app catalogue to the
// platform's purchase store, keeps each product's store data for the price texts, runs a purchase from the tap
// to the granted goods and tells the game through InAppsAreReady, PurchaseDone and PurchaseFailed.
//
// A reported purchase is first tested for a deferred payment (nothing happens until it is paid), then its receipt
// is checked (on the receipt server when the game has one; no answer there is a ConnectionError); only a checked receipt of a catalogue product is granted, once per transaction, and only a granted
// purchase is confirmed to the store, so anything else comes again at the next start. Failures reach listeners from the next frame at
// the earliest, through one slot (a later failure in the same frame overwrites the reason); nothing is raised
// while the application is paused. Without a store, or when it does not start within 3 s of real time, the game
// runs without purchases: the in-app status digit of the start-up is 1 and InAppsAreReady is raised all the same.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "monetization/store/Inapps_DAO.h"
#include "monetization/store/PurchaseFailureReasonCustom.h"
#include "monetization/store/StoreItem.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"

class InApp;
class PurchaseStore;
struct PurchaseProduct;
struct PurchaseReceipt;
struct PurchaseResult;
enum class ReceiptVerdict;

class InAppsManager : public ZUNO::Singleton<InAppsManager>, public ManagerableBase {
public:
    // Where a purchase was started.
    enum class Placements_Purchase {
        IAP_shop = 0,
        recomended_purchase = 1,
        pause = 2,
        garage = 3,
        scroll_main_menu = 4,
        popup_pasive = 5,
        none = 6,
        workshop = 7,
    };

    static constexpr int kStatusDigit = 2;
    static constexpr float kStartTimeoutSeconds = 3.0f;
    static constexpr float paymentCooldown = 30.0f;
    static constexpr float pendingProductCooldown = 5.0f;
    static inline const std::string Name = "InApps_";
    static inline const std::string Initialization = "Initialization state";

    static inline Event<> InAppsAreReady;
    // A purchase was granted: the item bought and always true (bought by the player).
    static inline Event<StoreItem, bool> PurchaseDone;
    static inline Event<PurchaseFailureReasonCustom> PurchaseFailed;

    // What a reported purchase comes to: delivered (confirmed to the store) or left for a later report.
    enum class PurchaseProcessingResult { Complete, Pending };

    InAppsManager();
    bool CanInitialize() override { return !initializing && !isInitialized; }
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override;
    void ApplicationResume() override { isPaused = false; }

    // The store has started.
    bool IsReady() const { return storeReady; }
    // The first catalogue entry of the item; null when the catalogue has none.
    InApp* GetInappByItemID(StoreItem item) const;
    template <class T>
    T* GetInappByItemID(StoreItem item) const
    {
        return dynamic_cast<T*>(GetInappByItemID(item));
    }
    // The store's data of the item's product; null before the store has started or when it has no such product.
    const PurchaseProduct* GetProductMetadata(StoreItem item) const;

    void BuyProduct(Placements_Purchase placement, StoreItem item);
    // Starts the purchase of a store product by its catalogue id.
    void BuyProductID(const std::string& productId);
    // The store reports a purchase, asked for in this run or not.
    PurchaseProcessingResult ProcessPurchase(const PurchaseReceipt& receipt);
    // Writes the store record to the preference store (key "Inapps_DAO") and clears its dirty flag.
    void SavePersistentData();
    void LaunchPurchaseFailed(PurchaseFailureReasonCustom reason);
    void TurnOffPaymentProcess();
    void TurnOffPendingProduct();

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(InAppsManager);

    static constexpr const char* kPersistentKey = "Inapps_DAO";

    std::vector<std::shared_ptr<InApp>> inApps;
    Inapps_DAO persistentData;
    bool initializing = false;
    bool servicesReady = false;   // the online services' initialiser has answered
    bool isPaused = false;
    bool isProcessingPayment = false;
    float paymentCooldownTimer = 0.0f;
    bool isPurchaseProcessing = false;
    float pendingProductCooldownTimer = 0.0f;
    std::string pendingProduct;   // the catalogue id of the product being bought
    bool uiLoading = false;
    bool flagPurchasingProduct = false;
    Placements_Purchase IAP_Placement = Placements_Purchase::none;
    StoreItem IAP_StoreItem = StoreItem::minipack;

protected:
    void Update() override;

private:
    void LoadPersistentData();
    void OnServicesReady();
    void InitializePurchasing(PurchaseStore& store);
    Routine StartTimeout();
    void OnInitialized();
    void OnInitializeFailed();
    void FinishStart(bool ready);
    void OnPurchaseResult(const PurchaseResult& result);
    PurchaseProcessingResult InternalProcessPurchase(const PurchaseReceipt& receipt);
    void OnReceiptVerdict(const PurchaseReceipt& receipt, ReceiptVerdict verdict);
    PurchaseProcessingResult GrantVerified(const PurchaseReceipt& receipt, bool valid);
    void ReportRevenue(const InApp& inApp, const PurchaseReceipt& receipt);
    void OnPurchaseFailed(PurchaseFailureReasonCustom reason);
    void CloseWaitPopup();
    void WatchDeferredPayment();
    void RaisePurchaseDone(StoreItem item);

    bool storeReady = false;
    bool pendingPurchaseDone = false;
    StoreItem pendingPurchaseDone_StoreItem = StoreItem::minipack;
    bool pendingPurchaseFailed = false;
    PurchaseFailureReasonCustom pendingPuchaseFailedReason = PurchaseFailureReasonCustom::Unknown;
    std::set<std::string> grantedTransactions;
    std::function<void()> onInitializeCached;
    std::deque<std::function<void()>> actionsOnResume;   // one per frame, never while paused
};
