// platform/purchases.h: the in-app purchase store as game code sees it. The game hands it its catalogue (the
// remote in-app rows), buys a product by catalogue id and gets either a receipt or a failure reason. A receipt
// is good only when its Ed25519 signature checks out against the store's public key; nothing is granted before.
//
// Every answer arrives on the main thread between frames, never inside the call that started it. This build has
// the local stand-in: its start, its products, the outcome of a purchase (per product if set), a cancellation
// and a forced failure are settings read from "store_settings.json" in the data folder; its receipts are signed
// with a key pair seeded by a setting (with a built-in default), or with another pair when told to forge them;
// its unconfirmed purchases survive in "store_state.json", and every request, delivery, verification and
// confirmation is one JSON line of "store_log.jsonl" beside it (receipt data and signatures never are).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/enum_names.h"

class HttpClient;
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
    std::string storeId{};          // the id the phone store knows it by
};

struct PurchaseProduct {
    std::string id;
    PurchaseProductType type = PurchaseProductType::Consumable;
    std::string localizedPriceString;
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
    bool availableToPurchase = true;
    std::string title{};
    std::string description{};
};

struct PurchaseReceipt {
    std::string transactionId;
    std::string productId;
    std::string payload;     // the purchase data the signature covers: {product, store_id, transaction, time}
    std::string signature;   // the Ed25519 signature of the payload, lower-case hex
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
    // True when the receipt's payload carries the store's signature and names its product and transaction.
    virtual bool VerifyReceipt(const PurchaseReceipt& receipt) const = 0;
    // Purchases reported outside a request: those an earlier run left unconfirmed, once the store has started,
    // and deferred ones once they are paid. Set before Initialize.
    virtual void SetPurchaseListener(std::function<void(const PurchaseResult&)> listener) = 0;
    // What a check of the receipt elsewhere (a receipt server) found, for the store's records.
    virtual void NoteVerification(const PurchaseReceipt& /*receipt*/, bool /*valid*/) {}
    // The goods of the receipt's purchase were delivered: the store reports it no more.
    virtual void ConfirmPurchase(const PurchaseReceipt& receipt) = 0;
    // The product's latest purchase waits for the player to pay elsewhere.
    virtual bool IsDeferred(const std::string& productId) const = 0;
};

// What the stand-in says of one product, over what the game's catalogue hands it.
struct LocalStoreProduct {
    std::optional<std::string> price;          // the price text
    std::optional<double> priceValue;          // the decimal price; none: read from the price text
    std::optional<std::string> currencyCode;   // none: the store's
    std::string title;
    std::string description;
    std::optional<std::string> outcome;        // none: the store's

    template <class V>
    void Fields(V& v)
    {
        v("price", price);
        v("price_value", priceValue);
        v("currency_code", currencyCode);
        v("title", title);
        v("description", description);
        v("outcome", outcome);
    }
};

// A receipt server's word on a receipt: good, refused, or no usable answer in time.
enum class ReceiptVerdict { Valid, Invalid, NoAnswer };

// Checks receipts away from the game, on a server that holds the store's public key.
class ReceiptServer {
public:
    virtual ~ReceiptServer() = default;
    // `done` runs on the main thread between frames, never inside the call; never after the server is gone.
    virtual void Verify(const PurchaseReceipt& receipt, std::function<void(ReceiptVerdict)> done) = 0;
};

// POSTs {"receipt", "signature", "product_id"} to `verifyUrl`: 200 with {"valid": true} is Valid, 422 is Invalid,
// anything else (no connection, a time-out, another status, a body that is not the answer) is NoAnswer.
std::unique_ptr<ReceiptServer> MakeHttpReceiptServer(HttpClient& http, std::string verifyUrl, double timeoutSeconds);
inline constexpr const char* kReceiptVerifyPath = "/purchases/v1/verify";

struct LocalStoreSettings {
    static constexpr const char* kDefaultSigningKey = "torvane-local-store-key";
    double startDelaySeconds = 0.0;          // real seconds from the start request to its answer
    bool startFails = false;                 // the start is answered as failed
    double delaySeconds = 0.0;               // real seconds from a purchase request to its answer
    bool cancel = false;                     // every purchase ends UserCancelled
    std::optional<PurchaseFailureReason> failure;   // every purchase fails with this reason
    // How a purchase is answered: "paid", "cancelled", "declined", "pending_elsewhere", "duplicate", "unknown",
    // or "deferred" (a receipt the store holds as deferred until it is paid deferredPaySeconds later, or at the
    // next start). A product's own outcome comes first.
    std::string outcome = "paid";
    double deferredPaySeconds = 5.0;
    std::string signingKey = kDefaultSigningKey;   // seeds the key pair; the public key is LocalStorePublicKey's
    bool forgeReceipts = false;              // receipts are signed by a pair no one trusts
    std::string currencyCode = "USD";
    std::map<std::string, LocalStoreProduct> products;   // by catalogue id
    std::function<double()> realSeconds;     // the clock of the delay; none: answers on the next drain

    template <class V>
    void Fields(V& v)
    {
        v("start_delay_seconds", startDelaySeconds);
        v("start_fails", startFails);
        v("delay_seconds", delaySeconds);
        v("cancel", cancel);
        v("failure", failure);
        v("signing_key", signingKey);
        v("forge_receipts", forgeReceipts);
        v("currency_code", currencyCode);
        v("outcome", outcome);
        v("deferred_pay_seconds", deferredPaySeconds);
        v("products", products);
    }
};

// The public key (64 lower-case hex digits) of the stand-in's key pair seeded by `signingKey`.
std::string LocalStorePublicKey(const std::string& signingKey);
// Whether `signatureHex` is an Ed25519 signature of `payload` by the public key `publicKeyHex`. Malformed keys
// and signatures are not good.
bool CheckReceiptSignature(const std::string& publicKeyHex, const std::string& payload, const std::string& signatureHex);

inline constexpr const char* kStoreSettingsFileName = "store_settings.json";
inline constexpr const char* kStoreLogFileName = "store_log.jsonl";
// The stand-in's purchases not yet confirmed (reported again at the next start) and its owned non-consumables.
inline constexpr const char* kStoreStateFileName = "store_state.json";

// The settings of the data folder's "store_settings.json" over `defaults`; a missing file keeps the defaults,
// an unreadable one too, with an error line.
LocalStoreSettings ReadLocalStoreSettings(const std::string& dataDir, LocalStoreSettings defaults, Logger& log);
std::unique_ptr<PurchaseStore> MakeLocalPurchaseStore(MainThreadQueue& mainThread, Logger& log, std::string dataDir,
                                                      LocalStoreSettings settings);
