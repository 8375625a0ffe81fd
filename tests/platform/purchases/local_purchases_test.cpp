// The local purchase store: its catalogue, the signed receipts, the answers its settings force, and its log.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/purchases.h"
#include "platform/support/temp_folder.h"

namespace {
// A started store with everything it needs. The constructor drains once, so a store without a
// start delay is ready when the test gets it; one with a delay needs the test to move its clock
// and drain again. The log file lands in folder, where LogLines finds it.
struct Store {
    explicit Store(LocalStoreSettings settings = {})
        : store(MakeLocalPurchaseStore(queue, log, folder.path(), std::move(settings)))
    {
        // One price has a dollar sign and a decimal point, the other a decimal comma and a
        // trailing euro sign, so both ways of writing a price get parsed.
        store->Initialize({{"minipack", PurchaseProductType::Consumable, "$1.99"},
                           {"remove_ads", PurchaseProductType::NonConsumable, "4,99 €"}},
                          [this](bool ready) { this->ready = ready; });
        queue.Drain();
    }

    PurchaseResult Buy(const std::string& id)
    {
        PurchaseResult result;
        bool answered = false;
        // The callback writes to locals by reference, which works because Buy drains the queue
        // before it returns. A purchase held back by a delay would fail the second check, so tests
        // with a delay call the store directly.
        store->Purchase(id, [&](const PurchaseResult& r) {
            result = r;
            answered = true;
        });
        EXPECT_FALSE(answered) << "answers come between frames, never inside the call";
        queue.Drain();
        EXPECT_TRUE(answered);
        return result;
    }

    std::vector<JsonValue> LogLines() const
    {
        // The log holds one JSON object per line. Each parse is dereferenced unchecked, so a line
        // that is not JSON breaks the test here.
        std::vector<JsonValue> lines;
        std::ifstream file(folder / kStoreLogFileName);
        for (std::string line; std::getline(file, line);) lines.push_back(*JsonValue::Parse(line).value);
        return lines;
    }

    // The constructor passes folder, queue and log to the store, so they are declared before it;
    // they are then also destroyed after it.
    TempFolder folder;
    MainThreadQueue queue;
    Logger log;
    std::unique_ptr<PurchaseStore> store;
    bool ready = false;
};
}  // namespace

TEST(LocalPurchaseStore, TheCatalogueBecomesProductsWithTheirPrices)
{
    Store local;
    EXPECT_TRUE(local.ready);
    const auto& products = local.store->Products();
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].id, "minipack");
    EXPECT_DOUBLE_EQ(products[0].localizedPrice, 1.99);
    EXPECT_EQ(products[1].localizedPriceString, "4,99 €");
    // The comma is read as the decimal sign: "4,99 €" gives 4.99, not 499.
    EXPECT_DOUBLE_EQ(products[1].localizedPrice, 4.99);
}

TEST(LocalPurchaseStore, AReceiptChecksOutOnlyAsSignedAndEachPurchaseIsLogged)
{
    Store local;
    const PurchaseResult first = local.Buy("minipack");
    ASSERT_TRUE(first.receipt);
    EXPECT_EQ(first.receipt->productId, "minipack");
    EXPECT_TRUE(local.store->VerifyReceipt(*first.receipt));

    // Only the field beside the payload changes; payload and signature still match each other. The
    // check must therefore compare productId with the signed product as well.
    PurchaseReceipt forged = *first.receipt;
    forged.productId = "remove_ads";   // the signed payload names another product
    EXPECT_FALSE(local.store->VerifyReceipt(forged));
    forged = *first.receipt;
    // Picks a digit that differs from the present one: 'a' becomes 'b', anything else becomes 'a'.
    // The signature keeps its length and stays hex, so it is refused for its value and not for its
    // form.
    forged.signature[0] = forged.signature[0] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(local.store->VerifyReceipt(forged));

    LocalStoreSettings otherKey;
    otherKey.signingKey = "another key";
    // This store has its own folder, so its failed check is not logged in local's file. That is
    // why two invalid checks are expected below and not three.
    Store other(otherKey);
    EXPECT_FALSE(other.store->VerifyReceipt(*first.receipt)) << "a receipt of another store's key is not good here";

    const PurchaseResult second = local.Buy("minipack");
    ASSERT_TRUE(second.receipt);
    EXPECT_NE(second.receipt->transactionId, first.receipt->transactionId);
    const std::vector<JsonValue> lines = local.LogLines();
    std::vector<std::string> kinds;
    for (const JsonValue& line : lines) kinds.push_back(line.Find("kind")->AsString() + " " + line.Find("result")->AsString());
    // The whole history in order: the start, the first purchase, one good check, the two forged
    // ones, then the second purchase. Checks are logged as well as requests, so another
    // VerifyReceipt call above would change this list.
    EXPECT_EQ(kinds, (std::vector<std::string>{"request ready", "request purchased", "verification valid",
                                               "verification invalid", "verification invalid", "request purchased"}));
    EXPECT_EQ(lines[1].Find("transaction")->AsString(), first.receipt->transactionId);
    EXPECT_TRUE(lines[2].Find("valid")->AsBool());
    const std::string logText = *Files::ReadAllText(local.folder / kStoreLogFileName).value;
    EXPECT_EQ(logText.find(first.receipt->signature), std::string::npos) << "no signature reaches the log";
    EXPECT_EQ(logText.find("store_id"), std::string::npos) << "no receipt data reaches the log";
}

// A receipt is an Ed25519 signature over {product, store id, transaction, time} that anyone holding the store's
// public key can check; a forging store signs with a pair no one trusts.
TEST(LocalPurchaseStore, ReceiptsCheckOutWithThePublicKeyUnlessForged)
{
    const std::string publicKey = LocalStorePublicKey(LocalStoreSettings::kDefaultSigningKey);
    // An Ed25519 public key has 32 bytes, which makes 64 hex digits.
    EXPECT_EQ(publicKey.size(), 64u);
    Store local;
    const PurchaseResult bought = local.Buy("minipack");
    ASSERT_TRUE(bought.receipt);
    // The payload is the very text that was signed, so it is checked as received and parsed only
    // to look inside.
    const JsonValue payload = *JsonValue::Parse(bought.receipt->payload).value;
    EXPECT_EQ(payload.Find("product")->AsString(), "minipack");
    EXPECT_EQ(payload.Find("transaction")->AsString(), bought.receipt->transactionId);
    EXPECT_GT(payload.Find("time")->AsInt(), 0);
    EXPECT_TRUE(CheckReceiptSignature(publicKey, bought.receipt->payload, bought.receipt->signature));

    struct Case { std::string key; std::string payload; std::string signature; };
    // Each row but the last spoils one input of a good check. The added space leaves the JSON
    // meaning the same, yet the signature covers the exact bytes. Dropping two hex digits makes a
    // signature or key one byte short, and "zz" keeps the length but is not hex. The last row has
    // neither key nor signature.
    const Case refused[] = {
        {LocalStorePublicKey("another key"), bought.receipt->payload, bought.receipt->signature},
        {publicKey, bought.receipt->payload + " ", bought.receipt->signature},
        {publicKey, bought.receipt->payload, bought.receipt->signature.substr(2)},
        {publicKey, bought.receipt->payload, "zz" + bought.receipt->signature.substr(2)},
        {publicKey.substr(2), bought.receipt->payload, bought.receipt->signature},
        {"", bought.receipt->payload, ""},
    };
    for (const Case& c : refused) EXPECT_FALSE(CheckReceiptSignature(c.key, c.payload, c.signature)) << c.key;

    LocalStoreSettings forging;
    // The forging store still answers with a receipt, so the purchase looks like a success until
    // the signature is checked.
    forging.forgeReceipts = true;
    Store forger(forging);
    const PurchaseResult forged = forger.Buy("minipack");
    ASSERT_TRUE(forged.receipt);
    EXPECT_FALSE(CheckReceiptSignature(publicKey, forged.receipt->payload, forged.receipt->signature));
    // Even the store that made the receipt refuses it, so a game that verifies its purchases sees
    // the forgery.
    EXPECT_FALSE(forger.store->VerifyReceipt(*forged.receipt));
}

// The settings' products stand over the game's entries (price text, decimal price, ISO code, title,
// description), a product's own outcome over the store's; the start waits its delay, or fails.
TEST(LocalPurchaseStore, ProductsOutcomesAndTheStartFollowTheSettings)
{
    TempFolder data;
    // minipack has a price text but no price_value, and remove_ads the reverse, which shows how
    // each is filled in without the other. The outcome "paid" on minipack goes against the
    // store-wide "declined".
    Files::WriteAllText(data / kStoreSettingsFileName, R"({"start_delay_seconds": 2, "outcome": "declined",
        "products": {"minipack": {"price": "1,09\u00a0\u20ac", "currency_code": "EUR", "title": "Mini pack",
                                  "description": "Some gold", "outcome": "paid"},
                     "remove_ads": {"price_value": 3.5}}})");
    Logger log;
    double now = 0.0;
    LocalStoreSettings defaults;
    // The store reads time through this function, so the test moves the clock by setting now and
    // does not have to wait.
    defaults.realSeconds = [&now] { return now; };
    MainThreadQueue queue;
    // The file is laid over the defaults passed in: the clock set in code stays, while the delay,
    // outcome and products come from the file.
    auto store = MakeLocalPurchaseStore(queue, log, data.path(), ReadLocalStoreSettings(data.path(), defaults, log));
    // Being optional, it tells "not answered yet" from "answered false".
    std::optional<bool> ready;
    store->Initialize({{"minipack", PurchaseProductType::Consumable, "$1.99", "com.zav.racing.minipack"},
                       {"remove_ads", PurchaseProductType::NonConsumable, "$4.99"}},
                      [&](bool started) { ready = started; });
    // The start is due at 0 + 2 = 2.0. At 1.9 a drain brings nothing; at exactly 2.0 it answers.
    now = 1.9;
    queue.Drain();
    // Tests that the optional is still empty, not that the start failed.
    EXPECT_FALSE(ready);
    now = 2.0;
    queue.Drain();
    EXPECT_EQ(ready, true);
    const std::vector<PurchaseProduct>& products = store->Products();
    ASSERT_EQ(products.size(), 2u);
    // In the settings the escapes sit in a raw string and are decoded by the JSON parser; here the
    // compiler decodes them. Both give a no-break space and a euro sign.
    EXPECT_EQ(products[0].localizedPriceString, "1,09\u00a0\u20ac");
    // Without a price_value the number is read from the settings' text, "1,09", and not from the
    // game's "$1.99".
    EXPECT_DOUBLE_EQ(products[0].localizedPrice, 1.09);
    EXPECT_EQ(products[0].isoCurrencyCode, "EUR");
    EXPECT_EQ(products[0].title, "Mini pack");
    EXPECT_EQ(products[0].description, "Some gold");
    EXPECT_EQ(products[1].localizedPriceString, "$4.99");
    // price_value sets the number alone: the shown text stays the game's "$4.99" while the decimal
    // price is 3.5.
    EXPECT_DOUBLE_EQ(products[1].localizedPrice, 3.5);
    EXPECT_EQ(products[1].isoCurrencyCode, "USD");

    std::vector<PurchaseResult> answers;
    store->Purchase("minipack", [&](const PurchaseResult& r) { answers.push_back(r); });
    // Drained between the two purchases because a second one is refused while the first is open.
    queue.Drain();
    store->Purchase("remove_ads", [&](const PurchaseResult& r) { answers.push_back(r); });
    queue.Drain();
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[0].receipt) << "its own outcome";
    // The fourth catalogue field is the product's id at the store, and it is what the receipt
    // carries as store_id.
    EXPECT_EQ(JsonValue::Parse(answers[0].receipt->payload).value->Find("store_id")->AsString(), "com.zav.racing.minipack");
    EXPECT_EQ(answers[1].failure, PurchaseFailureReason::PaymentDeclined) << "the store's outcome";

    LocalStoreSettings failing;
    failing.startFails = true;
    Store refused(failing);
    // ready starts out false, so this alone would also pass if no answer came; the log line below
    // shows that the start did fail.
    EXPECT_FALSE(refused.ready);
    EXPECT_EQ(refused.LogLines().front().Find("result")->AsString(), "failed");
}

TEST(LocalPurchaseStore, SettingsAndUnknownProductsEndPurchasesWithTheirReason)
{
    // settingsText is the whole settings file, product what is bought, and reason the failure the
    // answer must carry.
    struct Case {
        const char* settingsText;
        const char* product;
        PurchaseFailureReason reason;
    };
    // "cancel" and "failure" are other ways to force an answer that "outcome" can give too. The
    // empty settings force nothing: "megapack" fails because it is not in the catalogue.
    const Case cases[] = {
        {R"({"cancel": true})", "minipack", PurchaseFailureReason::UserCancelled},
        {R"({"failure": "PaymentDeclined"})", "minipack", PurchaseFailureReason::PaymentDeclined},
        {R"({})", "megapack", PurchaseFailureReason::ProductUnavailable},
        {R"({"outcome": "cancelled"})", "minipack", PurchaseFailureReason::UserCancelled},
        {R"({"outcome": "declined"})", "minipack", PurchaseFailureReason::PaymentDeclined},
        {R"({"outcome": "pending_elsewhere"})", "minipack", PurchaseFailureReason::ExistingPurchasePending},
        {R"({"outcome": "duplicate"})", "minipack", PurchaseFailureReason::DuplicateTransaction},
        {R"({"outcome": "unknown"})", "minipack", PurchaseFailureReason::Unknown},
    };
    for (const Case& c : cases) {
        // Names the settings in any failure message, since every case runs through the same lines.
        SCOPED_TRACE(c.settingsText);
        TempFolder data;
        Files::WriteAllText(data / kStoreSettingsFileName, c.settingsText);
        Logger log;
        Store local(ReadLocalStoreSettings(data.path(), {}, log));
        const PurchaseResult result = local.Buy(c.product);
        EXPECT_FALSE(result.receipt);
        EXPECT_EQ(result.failure, c.reason);
        // The purchase is the last thing the store did, so its line is the last one in the log.
        EXPECT_EQ(local.LogLines().back().Find("result")->AsString(), "failed");
    }
}

TEST(LocalPurchaseStore, ASecondPurchaseWhileOneIsOpenIsRefusedAndTheDelayHoldsTheAnswer)
{
    double now = 0.0;
    LocalStoreSettings settings;
    settings.delaySeconds = 2.0;
    settings.realSeconds = [&now] { return now; };
    Store local(settings);
    // Both purchases are made with the clock at 2.0, so the open one is due at 2.0 + 2.0 = 4.0:
    // still silent at 3.0, answered at 4.0.
    now = 2.0;
    local.queue.Drain();
    ASSERT_TRUE(local.ready);
    std::vector<PurchaseResult> answers;
    local.store->Purchase("minipack", [&](const PurchaseResult& r) { answers.push_back(r); });
    local.store->Purchase("remove_ads", [&](const PurchaseResult& r) { answers.push_back(r); });
    local.queue.Drain();
    // The refusal of the second purchase arrives first, as it does not wait for the delay.
    // answers[0] is therefore remove_ads and answers[1] minipack.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].failure, PurchaseFailureReason::ExistingPurchasePending);
    now = 3.0;
    local.queue.Drain();
    EXPECT_EQ(answers.size(), 1u) << "the open purchase answers only after its delay";
    now = 4.0;
    local.queue.Drain();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].receipt);
}

TEST(LocalPurchaseStore, UnreadableSettingsKeepTheDefaultsWithAnError)
{
    TempFolder data;
    Files::WriteAllText(data / kStoreSettingsFileName, "{not json");
    Logger log;
    LocalStoreSettings defaults;
    defaults.delaySeconds = 0.5;
    const LocalStoreSettings read = ReadLocalStoreSettings(data.path(), defaults, log);
    // 0.5 is the caller's value, which shows that the passed defaults survive a file that cannot
    // be parsed.
    EXPECT_DOUBLE_EQ(read.delaySeconds, 0.5);
    EXPECT_EQ(read.signingKey, LocalStoreSettings::kDefaultSigningKey);
    EXPECT_TRUE(log.Contains("is not JSON"));
}

// A purchase the game has not confirmed comes again at the next start with its transaction; a confirmed one does
// not, and a confirmed non-consumable is owned: buying it again is a duplicate.
TEST(LocalPurchaseStore, UnconfirmedPurchasesComeAgainAtTheNextStartAndOwnedOnesStayOwned)
{
    TempFolder data;
    MainThreadQueue queue;
    Logger log;
    std::vector<PurchaseResult> reported;
    // One call stands for one run of the game. All runs share the data folder, through which
    // purchases carry over. The listener is set before Initialize, so that whatever the start
    // brings up again is caught by the drain.
    auto start = [&] {
        auto store = MakeLocalPurchaseStore(queue, log, data.path(), {});
        store->SetPurchaseListener([&](const PurchaseResult& r) { reported.push_back(r); });
        store->Initialize({{"minipack", PurchaseProductType::Consumable, "$1.99"},
                           {"remove_ads", PurchaseProductType::NonConsumable, "$2.99"}},
                          [](bool) {});
        queue.Drain();
        return store;
    };
    PurchaseResult mini;
    PurchaseResult noAds;
    {
        // This store is destroyed at the end of the block, as when the game quits. What the next
        // start knows must come from the folder.
        auto store = start();
        store->Purchase("minipack", [&](const PurchaseResult& r) { mini = r; });
        queue.Drain();
        store->Purchase("remove_ads", [&](const PurchaseResult& r) { noAds = r; });
        queue.Drain();
        ASSERT_TRUE(mini.receipt && noAds.receipt);
        // Only remove_ads is confirmed; minipack is left open on purpose, to come up again.
        store->ConfirmPurchase(*noAds.receipt);
    }
    auto store = start();
    // One report over both runs: the first start had nothing to bring up, and purchases made
    // during a run answer their own callbacks.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].receipt->transactionId, mini.receipt->transactionId);
    EXPECT_TRUE(store->VerifyReceipt(*reported[0].receipt));
    // Confirming the repeated receipt closes the purchase, which the last start below relies on.
    store->ConfirmPurchase(*reported[0].receipt);
    PurchaseResult again;
    store->Purchase("remove_ads", [&](const PurchaseResult& r) { again = r; });
    queue.Drain();
    // The confirmation was made in the run before, so ownership too is kept in the folder.
    EXPECT_EQ(again.failure, PurchaseFailureReason::DuplicateTransaction);
    reported.clear();
    // start drains before it returns, so any report has arrived by the time the unused store is
    // dropped.
    start();
    EXPECT_TRUE(reported.empty()) << "nothing left unconfirmed";
}

// A deferred purchase answers with a receipt the store holds as deferred until it is paid, then brings it up paid.
TEST(LocalPurchaseStore, ADeferredPurchaseIsReportedAgainOncePaid)
{
    double now = 0.0;
    LocalStoreSettings settings;
    settings.outcome = "deferred";
    settings.deferredPaySeconds = 5.0;
    settings.realSeconds = [&now] { return now; };
    Store local(settings);
    std::vector<PurchaseResult> reported;
    local.store->SetPurchaseListener([&](const PurchaseResult& r) { reported.push_back(r); });
    // Buy sees an answer at once, with a receipt, although nothing is paid yet. A receipt alone
    // does not tell the two apart; IsDeferred does.
    const PurchaseResult first = local.Buy("minipack");
    ASSERT_TRUE(first.receipt);
    EXPECT_TRUE(local.store->IsDeferred("minipack"));
    // Bought at 0 and paid after 5 seconds: nothing is reported at 4.0, and the listener hears of
    // it at 5.0.
    now = 4.0;
    local.queue.Drain();
    EXPECT_TRUE(reported.empty());
    now = 5.0;
    local.queue.Drain();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FALSE(local.store->IsDeferred("minipack"));
    // The paid report keeps the first transaction, so the game can match it to the purchase it
    // already knows.
    EXPECT_EQ(reported[0].receipt->transactionId, first.receipt->transactionId);
    // The report is logged as a "delivery", apart from the "request" of the purchase itself.
    EXPECT_EQ(local.LogLines().back().Find("kind")->AsString(), "delivery");
}
