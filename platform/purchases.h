// platform/purchases.h: the in-app purchase store as game code sees it. The game hands it its catalogue (the
// remote in-app rows), buys a product by catalogue id and gets either a receipt or a failure reason. A receipt
// is good only when its signature checks out against the store's key; nothing is granted before that.
//
// Every answer arrives on the main thread between frames, never inside the call that started it. This build has
// the local stand-in: its delay, the outcome of a purchase, a cancellation and a forced failure are settings read
// from "store_settings.json" in the data folder, its receipts are signed with a local key (a setting with a
// built-in default), its unconfirmed purchases survive in "store_state.json", and every request, delivery and
// confirmation is one JSON line of "store_log.jsonl" beside it (receipt data and signatures never are).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/enum_names.h"

class Logger;
class MainThreadQueue;

enum class PurchaseProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

template <>
struct EnumNames<PurchaseFailureReason> {
    using R = PurchaseFailureReason;
    static constexpr std::pair<R, std::string_view> kNames[] = {
        {R::PurchasingUnavailable, "PurchasingUnavailable"}, {R::ExistingPurchasePending, "ExistingPurchasePending"},
        {R::ProductUnavailable, "ProductUnavailable"},       {R::SignatureInvalid, "SignatureInvalid"},
        {R::UserCancelled, "UserCancelled"},                 {R::PaymentDeclined, "PaymentDeclined"},
        {R::DuplicateTransaction, "DuplicateTransaction"},   {R::Unknown, "Unknown"}};
};

struct PurchaseCatalogueEntry {
    std::string id;                 // the catalogue id the game buys by
    PurchaseProductType type = PurchaseProductType::Consumable;
    std::string priceText;          // the price shown for it, in the player's currency
};

struct PurchaseProduct {
    std::string id;
    PurchaseProductType type = PurchaseProductType::Consumable;
    std::string localizedPriceString;
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
    bool availableToPurchase = true;
};

struct PurchaseReceipt {
    std::string transactionId;
    std::string productId;
    std::string payload;     // the purchase data the signature covers
    std::string signature;   // lower-case hex
};

struct PurchaseResult {
    std::optional<PurchaseReceipt> receipt;   // set on success
    PurchaseFailureReason failure = PurchaseFailureReason::Unknown;
};

class PurchaseStore {
public:
    virtual ~PurchaseStore() = default;
    virtual void Initialize(std::vector<PurchaseCatalogueEntry> catalogue, std::function<void(bool ready)> done) = 0;
    virtual const std::vector<PurchaseProduct>& Products() const = 0;
    // One purchase at a time: a second request while one is open fails with ExistingPurchasePending.
    virtual void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) = 0;
    // True when the receipt was signed by this store's key for exactly its payload.
    virtual bool VerifyReceipt(const PurchaseReceipt& receipt) const = 0;
    // Purchases reported outside a request: those an earlier run left unconfirmed, once the store has started,
    // and deferred ones once they are paid. Set before Initialize.
    virtual void SetPurchaseListener(std::function<void(const PurchaseResult&)> listener) = 0;
    // The goods of the receipt's purchase were delivered: the store reports it no more.
    virtual void ConfirmPurchase(const PurchaseReceipt& receipt) = 0;
    // The product's latest purchase waits for the player to pay elsewhere.
    virtual bool IsDeferred(const std::string& productId) const = 0;
};

struct LocalStoreSettings {
    static constexpr const char* kDefaultSigningKey = "torvane-local-store-key";
    double delaySeconds = 0.0;               // real seconds from a request to its answer
    bool cancel = false;                     // every purchase ends UserCancelled
    std::optional<PurchaseFailureReason> failure;   // every purchase fails with this reason
    // How a purchase is answered: "paid", "cancelled", "declined", "pending_elsewhere", "duplicate", "unknown",
    // or "deferred" (a receipt the store holds as deferred until it is paid deferredPaySeconds later, or at the
    // next start).
    std::string outcome = "paid";
    double deferredPaySeconds = 5.0;
    std::string signingKey = kDefaultSigningKey;
    std::string currencyCode = "USD";
    std::function<double()> realSeconds;     // the clock of the delay; none: answers on the next drain

    template <class V>
    void Fields(V& v)
    {
        v("delay_seconds", delaySeconds);
        v("cancel", cancel);
        v("failure", failure);
        v("signing_key", signingKey);
        v("currency_code", currencyCode);
        v("outcome", outcome);
        v("deferred_pay_seconds", deferredPaySeconds);
    }
};

inline constexpr const char* kStoreSettingsFileName = "store_settings.json";
inline constexpr const char* kStoreLogFileName = "store_log.jsonl";
// The stand-in's purchases not yet confirmed (reported again at the next start) and its owned non-consumables.
inline constexpr const char* kStoreStateFileName = "store_state.json";

// The settings of the data folder's "store_settings.json" over `defaults`; a missing file keeps the defaults,
// an unreadable one too, with an error line.
LocalStoreSettings ReadLocalStoreSettings(const std::string& dataDir, LocalStoreSettings defaults, Logger& log);
std::unique_ptr<PurchaseStore> MakeLocalPurchaseStore(MainThreadQueue& mainThread, Logger& log, std::string dataDir,
                                                      LocalStoreSettings settings);
