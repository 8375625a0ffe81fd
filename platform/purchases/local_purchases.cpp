/*
 * Stands in for a phone's store: it builds products from the catalogue, decides purchases by
 * settings, signs receipts and keeps unconfirmed purchases on disk. Initialize must come first,
 * since Purchase looks its product up in the list built there. A purchase is decided and saved at
 * once, answered after a delay, and held until ConfirmPurchase removes it. What is still held goes
 * to the listener after the next start that succeeds. Answers and deferred payments run through
 * one delayed queue, and their log lines go to one file.
 */
#include "platform/purchases.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <cstdint>
#include <utility>

#include <nettle/eddsa.h>
#include <nettle/sha2.h>

#include "platform/bytes.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/delayed_posts.h"
#include "platform/main_thread.h"

namespace {
using LocalStoreKey = std::array<std::uint8_t, ED25519_KEY_SIZE>;

// The private key of a pair is the SHA-256 of its seed text.
LocalStoreKey LocalStorePrivateKey(const std::string& seed)
{
    // SHA-256 gives 32 bytes, which is ED25519_KEY_SIZE, so the digest fills the key exactly
    // whatever the length of the seed. The same seed gives the same pair in a later run.
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, seed.size(), reinterpret_cast<const std::uint8_t*>(seed.data()));
    LocalStoreKey key{};
    sha256_digest(&context, key.size(), key.data());
    return key;
}

LocalStoreKey LocalStorePublicFromPrivate(const LocalStoreKey& privateKey)
{
    LocalStoreKey publicKey{};
    ed25519_sha512_public_key(publicKey.data(), privateKey.data());
    return publicKey;
}

// The seed of the pair a forging store signs with: never the trusted one.
std::string LocalStoreForgedSeed(const std::string& signingKey) { return "forged:" + signingKey; }

std::string LocalStoreSign(const std::string& seed, const std::string& payload)
{
    const LocalStoreKey privateKey = LocalStorePrivateKey(seed);
    const LocalStoreKey publicKey = LocalStorePublicFromPrivate(privateKey);
    std::array<std::uint8_t, ED25519_SIGNATURE_SIZE> signature{};
    ed25519_sha512_sign(publicKey.data(), privateKey.data(), payload.size(),
                        reinterpret_cast<const std::uint8_t*>(payload.data()), signature.data());
    return Encoding::HexEncode(signature);
}

// "4.99 USD", "$4.99", "4,99 €": the first run of digits with one decimal mark, read as a decimal price.
double PriceValue(const std::string& text)
{
    // The scale is 0 until the decimal mark and then the weight of the next digit. "4,99 €" gives
    // 4, then 4 + 9 * 0.1 = 4.9, then 4.9 + 9 * 0.01 = 4.99, and the space ends it. Signs before
    // the first digit are skipped, and text without digits gives 0.
    double value = 0.0;
    double scale = 0.0;
    bool seen = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            seen = true;
            if (scale > 0.0) {
                value += (c - '0') * scale;
                scale /= 10.0;
            } else {
                value = value * 10.0 + (c - '0');
            }
        } else if ((c == '.' || c == ',') && seen && scale == 0.0) {
            scale = 0.1;
        } else if (seen) {
            break;
        }
    }
    return value;
}

// A purchase the stand-in delivered and the game has not confirmed yet.
struct LocalHeldPurchase {
    std::string transaction;
    std::string product;
    bool deferred = false;   // not paid yet
    std::string storeId;
    std::int64_t time = 0;   // seconds since 1970, UTC, when it was bought

    template <class V>
    void Fields(V& v)
    {
        v("transaction", transaction);
        v("product", product);
        v("deferred", deferred);
        v("store_id", storeId);
        v("time", time);
    }
};

struct LocalStoreState {
    // Stored with the lists so that a later run goes on numbering: after "local-7" comes
    // "local-8".
    int transactions = 0;
    std::vector<LocalHeldPurchase> unconfirmed;
    std::vector<std::string> owned;   // non-consumables confirmed once

    template <class V>
    void Fields(V& v)
    {
        v("transactions", transactions);
        v("unconfirmed", unconfirmed);
        v("owned", owned);
    }
};

std::optional<PurchaseFailureReason> OutcomeFailure(const std::string& outcome)
{
    if (outcome == "cancelled") return PurchaseFailureReason::UserCancelled;
    if (outcome == "declined") return PurchaseFailureReason::PaymentDeclined;
    if (outcome == "pending_elsewhere") return PurchaseFailureReason::ExistingPurchasePending;
    if (outcome == "duplicate") return PurchaseFailureReason::DuplicateTransaction;
    if (outcome == "unknown") return PurchaseFailureReason::Unknown;
    // "paid", "deferred" and any unlisted text end here, so the purchase goes on to the ownership
    // check and a receipt.
    return std::nullopt;
}

class LocalPurchaseStore final : public PurchaseStore {
public:
    LocalPurchaseStore(MainThreadQueue& queue, Logger& logger, std::string dataDir, LocalStoreSettings storeSettings)
        : mainThread(queue), log(logger), logPath(Files::Combine(dataDir, kStoreLogFileName)),
          statePath(Files::Combine(dataDir, kStoreStateFileName)), settings(std::move(storeSettings))
    {
        // Loaded before Initialize, so that ownership and the transaction count are known to the
        // first purchase; the held purchases wait for the start before they are reported.
        LoadState();
    }
    ~LocalPurchaseStore() override
    {
        if (logFd >= 0) ::close(logFd);
    }

    void Initialize(std::vector<PurchaseCatalogueEntry> catalogue, std::function<void(bool ready)> done) override
    {
        products.clear();
        storeIds.clear();
        for (const PurchaseCatalogueEntry& entry : catalogue) {
            products.push_back(MakeProduct(entry));
            storeIds[entry.id] = entry.storeId;
        }
        const bool fails = settings.startFails;
        // The game hears that the store is ready before held purchases reach the listener. A
        // failed start reports none of them, and they stay in the state for a later one.
        After(settings.startDelaySeconds, [this, fails, done = std::move(done)] {
            WriteLog("request", "initialize", "", fails ? "failed" : "ready", "");
            if (done) done(!fails);
            if (!fails) ReportHeld();
        });
    }

    const std::vector<PurchaseProduct>& Products() const override { return products; }

    void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) override
    {
        PurchaseResult result;
        if (purchaseOpen) {
            result.failure = PurchaseFailureReason::ExistingPurchasePending;
            Answer(productId, result, std::move(done), 0.0);
            return;
        }
        // The outcome is fixed now and not when the answer is due. A successful purchase is
        // already saved during the delay, so if the game quits before the answer, the next start
        // can report it.
        result = Decide(productId);
        purchaseOpen = true;
        Answer(productId, result, std::move(done), settings.delaySeconds);
    }

    bool VerifyReceipt(const PurchaseReceipt& receipt) const override
    {
        // The signature covers the payload, but transactionId and productId are separate fields
        // outside it. PayloadNames ties them to the signed text; without it a good payload could
        // be paired with another product's id.
        const bool valid = CheckReceiptSignature(publicKey, receipt.payload, receipt.signature) &&
                           PayloadNames(receipt.payload, receipt.transactionId, receipt.productId);
        WriteVerification(receipt, valid);
        return valid;
    }

    void NoteVerification(const PurchaseReceipt& receipt, bool valid) override { WriteVerification(receipt, valid); }

    void SetPurchaseListener(std::function<void(const PurchaseResult&)> listener) override
    {
        purchaseListener = std::move(listener);
    }

    void ConfirmPurchase(const PurchaseReceipt& receipt) override
    {
        const auto held = std::find_if(state.unconfirmed.begin(), state.unconfirmed.end(),
                                       [&](const LocalHeldPurchase& p) { return p.transaction == receipt.transactionId; });
        // An unknown transaction, or one confirmed before, is ignored: nothing is saved or logged,
        // and a repeated confirmation does not add the product to the owned list twice.
        if (held == state.unconfirmed.end()) return;
        state.unconfirmed.erase(held);
        const PurchaseProduct* product = Find(receipt.productId);
        // The test covers subscriptions as well as non-consumables: once confirmed, both count as
        // owned, and Decide answers another request with DuplicateTransaction unless an earlier
        // rule settles it.
        if (product && product->type != PurchaseProductType::Consumable) state.owned.push_back(receipt.productId);
        SaveState();
        WriteLog("confirmation", "confirm", receipt.productId, "confirmed", receipt.transactionId);
    }

    bool IsDeferred(const std::string& productId) const override
    {
        return std::any_of(state.unconfirmed.begin(), state.unconfirmed.end(),
                           [&](const LocalHeldPurchase& p) { return p.deferred && p.product == productId; });
    }

private:
    PurchaseResult Decide(const std::string& productId)
    {
        // The order of the tests is a ranking: unknown product, cancel, forced failure, outcome
        // setting, ownership. An owned product whose outcome is "declined" thus fails with
        // PaymentDeclined and not DuplicateTransaction. The receipt is made in the last branch
        // because MakeReceipt changes and saves the state.
        PurchaseResult result;
        if (!Find(productId)) {
            result.failure = PurchaseFailureReason::ProductUnavailable;
        } else if (settings.cancel) {
            result.failure = PurchaseFailureReason::UserCancelled;
        } else if (settings.failure) {
            result.failure = *settings.failure;
        } else if (const std::optional<PurchaseFailureReason> failure = OutcomeFailure(Outcome(productId))) {
            result.failure = *failure;
        } else if (Owned(productId)) {
            result.failure = PurchaseFailureReason::DuplicateTransaction;
        } else {
            result.receipt = MakeReceipt(productId, Outcome(productId) == "deferred");
        }
        return result;
    }

    const std::string& Outcome(const std::string& productId) const
    {
        const auto own = settings.products.find(productId);
        // An outcome set for the product wins, even "paid" over a failing store-wide one. Both
        // branches refer into settings, so the returned reference lasts as long as the store.
        return own != settings.products.end() && own->second.outcome ? *own->second.outcome : settings.outcome;
    }

    // The game's entry, with what the settings say of the product over it.
    PurchaseProduct MakeProduct(const PurchaseCatalogueEntry& entry) const
    {
        PurchaseProduct product{entry.id, entry.type, entry.priceText, 0.0, settings.currencyCode, true, entry.id, {}};
        const auto own = settings.products.find(entry.id);
        if (own != settings.products.end()) {
            const LocalStoreProduct& given = own->second;
            if (given.price) product.localizedPriceString = *given.price;
            if (given.currencyCode) product.isoCurrencyCode = *given.currencyCode;
            if (!given.title.empty()) product.title = given.title;
            product.description = given.description;
        }
        // The number is read after the price text has been replaced, so it follows what is shown;
        // a given price_value then overrides it. With "4.99 USD" in the catalogue and "$2.99" in
        // the settings, it is 2.99.
        product.localizedPrice = PriceValue(product.localizedPriceString);
        if (own != settings.products.end() && own->second.priceValue) product.localizedPrice = *own->second.priceValue;
        return product;
    }

    bool Owned(const std::string& productId) const
    {
        return std::find(state.owned.begin(), state.owned.end(), productId) != state.owned.end();
    }

    // At the start: every purchase an earlier run left unconfirmed comes again, a deferred one as paid.
    void ReportHeld()
    {
        bool paidLater = false;
        // The |= runs its right side for every entry, so all deferred marks are cleared; a
        // short-circuiting || would stop after the first. The save below records them as paid
        // before the listener hears of them.
        for (LocalHeldPurchase& held : state.unconfirmed) paidLater |= std::exchange(held.deferred, false);
        if (paidLater) SaveState();
        for (const LocalHeldPurchase& held : state.unconfirmed) Deliver(held);
    }

    void PayDeferred(const std::string& transaction)
    {
        for (LocalHeldPurchase& held : state.unconfirmed) {
            // The search goes by transaction, since positions in the list shift as others are
            // confirmed. A purchase confirmed meanwhile, or already marked as paid by another
            // start, is not delivered here.
            if (held.transaction != transaction || !held.deferred) continue;
            held.deferred = false;
            SaveState();
            Deliver(held);
            // The loop has to end here: the listener may confirm the purchase inside Deliver,
            // which erases from the list being walked and leaves held dangling.
            return;
        }
    }

    void Deliver(const LocalHeldPurchase& held)
    {
        PurchaseResult result;
        result.receipt = Receipt(held);
        WriteLog("delivery", "purchase", held.product, "purchased", held.transaction);
        if (purchaseListener) purchaseListener(result);
    }

    const PurchaseProduct* Find(const std::string& productId) const
    {
        for (const PurchaseProduct& product : products) {
            if (product.id == productId) return &product;
        }
        return nullptr;
    }

    // Built from the stored fields, with the time of purchase and not the current time, so a
    // redelivered purchase carries the same data as its first receipt.
    static std::string Payload(const LocalHeldPurchase& held)
    {
        JsonValue payload = JsonValue::MakeObject();
        payload.Set("product", held.product);
        payload.Set("store_id", held.storeId);
        payload.Set("transaction", held.transaction);
        payload.Set("time", static_cast<std::int64_t>(held.time));
        return payload.Dump();
    }

    static bool PayloadNames(const std::string& payload, const std::string& transactionId, const std::string& productId)
    {
        const JsonParse parsed = JsonValue::Parse(payload);
        if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) return false;
        const JsonValue* transaction = parsed.value->Find("transaction");
        const JsonValue* product = parsed.value->Find("product");
        return transaction && product && transaction->type() == JsonValue::Type::String &&
               product->type() == JsonValue::Type::String && transaction->AsString() == transactionId &&
               product->AsString() == productId;
    }

    PurchaseReceipt Receipt(const LocalHeldPurchase& held) const
    {
        PurchaseReceipt receipt;
        receipt.transactionId = held.transaction;
        receipt.productId = held.product;
        receipt.payload = Payload(held);
        // The store's publicKey comes from signingKey itself, so a receipt signed with the forged
        // seed fails VerifyReceipt although its other fields are filled in as usual.
        receipt.signature = LocalStoreSign(settings.forgeReceipts ? LocalStoreForgedSeed(settings.signingKey)
                                                                  : settings.signingKey,
                                           receipt.payload);
        return receipt;
    }

    // The purchase is held until the game confirms it; a deferred one is paid deferredPaySeconds later.
    PurchaseReceipt MakeReceipt(const std::string& productId, bool deferred)
    {
        const std::string transaction = "local-" + std::to_string(++state.transactions);
        const auto storeId = storeIds.find(productId);
        const std::int64_t time = std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
        state.unconfirmed.push_back({transaction, productId, deferred,
                                     storeId == storeIds.end() ? std::string() : storeId->second, time});
        SaveState();
        // The timer starts at the request, so the answer's own delay is added: with a delay of 2
        // seconds and the default 5, the answer is due at 2 and the payment at 7. The transaction
        // is captured by value, because a pointer into the vector could dangle once the vector
        // changes.
        if (deferred) After(settings.delaySeconds + settings.deferredPaySeconds, [this, transaction] { PayDeferred(transaction); });
        return Receipt(state.unconfirmed.back());
    }

    void LoadState()
    {
        if (!Files::Exists(statePath)) return;
        const TextRead text = Files::ReadAllText(statePath);
        JsonRead<LocalStoreState> read = text.value ? FromJson<LocalStoreState>(*text.value) : JsonRead<LocalStoreState>{};
        if (!read.value) {
            log.Error("Store: " + statePath + " cannot be read; the store starts empty");
            return;
        }
        state = std::move(*read.value);
    }

    void SaveState()
    {
        const std::string text = ToJson(state);
        // A failed write gives a warning and the purchase goes on from the state in memory; a
        // later run sees the change only if another save succeeds.
        if (!Files::WriteAtomically(statePath, AsByteView(text)).ok()) log.Warning("Store: the state cannot be written: " + statePath);
    }

    void Answer(const std::string& productId, PurchaseResult result, std::function<void(const PurchaseResult&)> done,
                double delay)
    {
        // For a refused second request this is false: its answer must not clear purchaseOpen,
        // which belongs to the first request. A success keeps the default failure Unknown and so
        // closes.
        const bool closes = result.failure != PurchaseFailureReason::ExistingPurchasePending;
        After(delay, [this, productId, result = std::move(result), done = std::move(done), closes] {
            // Cleared before done runs, so the game can start its next purchase from inside the
            // callback.
            if (closes) purchaseOpen = false;
            const auto reason = EnumName(result.failure);
            WriteLog("request", "purchase", productId, result.receipt ? "purchased" : "failed",
                     result.receipt ? result.receipt->transactionId : std::string(reason.value_or("Unknown")));
            if (done) done(result);
        });
    }

    // Only the byte counts of the receipt's data and signature reach the log.
    void WriteVerification(const PurchaseReceipt& receipt, bool valid) const
    {
        JsonValue line = JsonValue::MakeObject();
        line.Set("kind", "verification");
        line.Set("request", "verify");
        line.Set("product", receipt.productId);
        line.Set("result", valid ? "valid" : "invalid");
        line.Set("valid", valid);
        line.Set("transaction", receipt.transactionId);
        line.Set("payload_bytes", static_cast<std::int64_t>(receipt.payload.size()));
        line.Set("signature_bytes", static_cast<std::int64_t>(receipt.signature.size()));
        AppendLogLine(line);
    }

    void WriteLog(const std::string& kind, const std::string& request, const std::string& productId,
                  const std::string& outcome, const std::string& detail) const
    {
        JsonValue line = JsonValue::MakeObject();
        line.Set("kind", kind);
        line.Set("request", request);
        if (!productId.empty()) line.Set("product", productId);
        line.Set("result", outcome);
        // The detail is a failure reason or a transaction id, and the outcome tells which:
        // "failed" with "UserCancelled" fills the reason field. An empty detail, as for the start,
        // leaves the field out.
        if (!detail.empty()) line.Set(outcome == "failed" ? "reason" : "transaction", detail);
        AppendLogLine(line);
    }

    void AppendLogLine(const JsonValue& line) const
    {
        const std::string text = line.Dump() + "\n";
        // Opened for the first line and then kept; if opening fails, the next line tries again.
        // O_APPEND puts new lines after those of earlier runs. Trouble with the log gives a
        // warning and does not change a purchase's result.
        if (logFd < 0) logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (logFd < 0 || ::write(logFd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            log.Warning("Store: the request log cannot be written: " + logPath);
        }
    }

    double Now() const { return delayed.Now(); }

    void After(double seconds, std::function<void()> work) { delayed.After(seconds, std::move(work)); }

    MainThreadQueue& mainThread;
    Logger& log;
    std::string logPath;
    std::string statePath;
    LocalStoreSettings settings;
    std::vector<PurchaseProduct> products;
    std::function<void(const PurchaseResult&)> purchaseListener;
    bool purchaseOpen = false;
    LocalStoreState state;
    mutable int logFd = -1;
    std::map<std::string, std::string> storeIds;   // by catalogue id
    // This member and the next are initialised from settings, so settings must stay declared above
    // them.
    std::string publicKey = LocalStorePublicKey(settings.signingKey);
    // Declared last and so destroyed first, while the members its queued work uses still exist.
    DelayedPosts delayed{mainThread, settings.realSeconds};
};
}  // namespace

std::string LocalStorePublicKey(const std::string& signingKey)
{
    return Encoding::HexEncode(LocalStorePublicFromPrivate(LocalStorePrivateKey(signingKey)));
}

bool CheckReceiptSignature(const std::string& publicKeyHex, const std::string& payload, const std::string& signatureHex)
{
    const Encoding::BytesDecode key = Encoding::HexDecode(publicKeyHex);
    const Encoding::BytesDecode signature = Encoding::HexDecode(signatureHex);
    // Nettle reads a fixed 32 bytes of key and 64 of signature, so the sizes are checked first: 64
    // and 128 hex digits. A shorter buffer would be read past its end.
    if (!key.value || key.value->size() != ED25519_KEY_SIZE) return false;
    if (!signature.value || signature.value->size() != ED25519_SIGNATURE_SIZE) return false;
    return ed25519_sha512_verify(key.value->data(), payload.size(), reinterpret_cast<const std::uint8_t*>(payload.data()),
                                 signature.value->data()) == 1;
}

LocalStoreSettings ReadLocalStoreSettings(const std::string& dataDir, LocalStoreSettings defaults, Logger& log)
{
    const std::string path = Files::Combine(dataDir, kStoreSettingsFileName);
    if (!Files::Exists(path)) return defaults;
    const TextRead text = Files::ReadAllText(path);
    if (!text.value) {
        log.Error("Store: " + path + " cannot be read: " + text.error);
        return defaults;
    }
    JsonParse parsed = JsonValue::Parse(*text.value);
    if (!parsed.value) {
        log.Error("Store: " + path + " is not JSON: " + parsed.error);
        return defaults;
    }
    // The file is read over a copy of the defaults. A bad field is logged and the settings are
    // still returned, whereas text that is not JSON gives back the defaults unchanged.
    LocalStoreSettings settings = defaults;
    for (const JsonFieldError& error : FromJsonOverwrite(*parsed.value, settings)) {
        log.Error("Store: " + path + ": " + error.key + ": " + error.error);
    }
    return settings;
}

std::unique_ptr<PurchaseStore> MakeLocalPurchaseStore(MainThreadQueue& mainThread, Logger& log, std::string dataDir,
                                                      LocalStoreSettings settings)
{
    return std::make_unique<LocalPurchaseStore>(mainThread, log, std::move(dataDir), std::move(settings));
}
