#include "platform/purchases.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include <nettle/hmac.h>
#include <nettle/memops.h>

#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/delayed_posts.h"
#include "platform/main_thread.h"

namespace {
std::string ToHex(const std::uint8_t* bytes, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

std::string Sign(const std::string& key, const std::string& payload)
{
    hmac_sha256_ctx context;
    hmac_sha256_set_key(&context, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
    hmac_sha256_update(&context, payload.size(), reinterpret_cast<const std::uint8_t*>(payload.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    hmac_sha256_digest(&context, sizeof digest, digest);
    return ToHex(digest, sizeof digest);
}

// "4.99 USD", "$4.99", "4,99 €": the first run of digits with one decimal mark, read as a decimal price.
double PriceValue(const std::string& text)
{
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

    template <class V>
    void Fields(V& v)
    {
        v("transaction", transaction);
        v("product", product);
        v("deferred", deferred);
    }
};

struct LocalStoreState {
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
    return std::nullopt;
}

class LocalPurchaseStore final : public PurchaseStore {
public:
    LocalPurchaseStore(MainThreadQueue& queue, Logger& logger, std::string dataDir, LocalStoreSettings storeSettings)
        : mainThread(queue), log(logger), logPath(Files::Combine(dataDir, kStoreLogFileName)),
          statePath(Files::Combine(dataDir, kStoreStateFileName)), settings(std::move(storeSettings))
    {
        LoadState();
    }
    ~LocalPurchaseStore() override
    {
        if (logFd >= 0) ::close(logFd);
    }

    void Initialize(std::vector<PurchaseCatalogueEntry> catalogue, std::function<void(bool ready)> done) override
    {
        products.clear();
        for (const PurchaseCatalogueEntry& entry : catalogue) {
            products.push_back({entry.id, entry.type, entry.priceText, PriceValue(entry.priceText),
                                settings.currencyCode, true});
        }
        WriteLog("request", "initialize", "", "ready", "");
        After(settings.delaySeconds, [this, done = std::move(done)] {
            if (done) done(true);
            ReportHeld();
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
        result = Decide(productId);
        purchaseOpen = true;
        Answer(productId, result, std::move(done), settings.delaySeconds);
    }

    bool VerifyReceipt(const PurchaseReceipt& receipt) const override
    {
        const std::string expected = Sign(settings.signingKey, receipt.payload);
        if (expected.size() != receipt.signature.size()) return false;
        if (!memeql_sec(expected.data(), receipt.signature.data(), expected.size())) return false;
        return receipt.payload == Payload(receipt.transactionId, receipt.productId);
    }

    void SetPurchaseListener(std::function<void(const PurchaseResult&)> listener) override
    {
        purchaseListener = std::move(listener);
    }

    void ConfirmPurchase(const PurchaseReceipt& receipt) override
    {
        const auto held = std::find_if(state.unconfirmed.begin(), state.unconfirmed.end(),
                                       [&](const LocalHeldPurchase& p) { return p.transaction == receipt.transactionId; });
        if (held == state.unconfirmed.end()) return;
        state.unconfirmed.erase(held);
        const PurchaseProduct* product = Find(receipt.productId);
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
        PurchaseResult result;
        if (!Find(productId)) {
            result.failure = PurchaseFailureReason::ProductUnavailable;
        } else if (settings.cancel) {
            result.failure = PurchaseFailureReason::UserCancelled;
        } else if (settings.failure) {
            result.failure = *settings.failure;
        } else if (const std::optional<PurchaseFailureReason> failure = OutcomeFailure(settings.outcome)) {
            result.failure = *failure;
        } else if (Owned(productId)) {
            result.failure = PurchaseFailureReason::DuplicateTransaction;
        } else {
            result.receipt = MakeReceipt(productId, settings.outcome == "deferred");
        }
        return result;
    }

    bool Owned(const std::string& productId) const
    {
        return std::find(state.owned.begin(), state.owned.end(), productId) != state.owned.end();
    }

    // At the start: every purchase an earlier run left unconfirmed comes again, a deferred one as paid.
    void ReportHeld()
    {
        bool paidLater = false;
        for (LocalHeldPurchase& held : state.unconfirmed) paidLater |= std::exchange(held.deferred, false);
        if (paidLater) SaveState();
        for (const LocalHeldPurchase& held : state.unconfirmed) Deliver(held);
    }

    void PayDeferred(const std::string& transaction)
    {
        for (LocalHeldPurchase& held : state.unconfirmed) {
            if (held.transaction != transaction || !held.deferred) continue;
            held.deferred = false;
            SaveState();
            Deliver(held);
            return;
        }
    }

    void Deliver(const LocalHeldPurchase& held)
    {
        PurchaseResult result;
        result.receipt = Receipt(held.transaction, held.product);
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

    static std::string Payload(const std::string& transactionId, const std::string& productId)
    {
        JsonValue payload = JsonValue::MakeObject();
        payload.Set("transaction", transactionId);
        payload.Set("product", productId);
        return payload.Dump();
    }

    PurchaseReceipt Receipt(const std::string& transactionId, const std::string& productId) const
    {
        PurchaseReceipt receipt;
        receipt.transactionId = transactionId;
        receipt.productId = productId;
        receipt.payload = Payload(transactionId, productId);
        receipt.signature = Sign(settings.signingKey, receipt.payload);
        return receipt;
    }

    // The purchase is held until the game confirms it; a deferred one is paid deferredPaySeconds later.
    PurchaseReceipt MakeReceipt(const std::string& productId, bool deferred)
    {
        const std::string transaction = "local-" + std::to_string(++state.transactions);
        state.unconfirmed.push_back({transaction, productId, deferred});
        SaveState();
        if (deferred) After(settings.delaySeconds + settings.deferredPaySeconds, [this, transaction] { PayDeferred(transaction); });
        return Receipt(transaction, productId);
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
        if (!Files::WriteAtomically(statePath, AsByteView(text)).ok()) log.Warning("Store: the state cannot be written: " + statePath);
    }

    void Answer(const std::string& productId, PurchaseResult result, std::function<void(const PurchaseResult&)> done,
                double delay)
    {
        const bool closes = result.failure != PurchaseFailureReason::ExistingPurchasePending;
        After(delay, [this, productId, result = std::move(result), done = std::move(done), closes] {
            if (closes) purchaseOpen = false;
            const auto reason = EnumName(result.failure);
            WriteLog("request", "purchase", productId, result.receipt ? "purchased" : "failed",
                     result.receipt ? result.receipt->transactionId : std::string(reason.value_or("Unknown")));
            if (done) done(result);
        });
    }

    void WriteLog(const std::string& kind, const std::string& request, const std::string& productId,
                  const std::string& outcome, const std::string& detail)
    {
        JsonValue line = JsonValue::MakeObject();
        line.Set("kind", kind);
        line.Set("request", request);
        if (!productId.empty()) line.Set("product", productId);
        line.Set("result", outcome);
        if (!detail.empty()) line.Set(outcome == "failed" ? "reason" : "transaction", detail);
        const std::string text = line.Dump() + "\n";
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
    int logFd = -1;
    DelayedPosts delayed{mainThread, settings.realSeconds};
};
}  // namespace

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
