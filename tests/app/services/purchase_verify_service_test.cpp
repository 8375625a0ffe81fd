// Receipt checks on the services app: its answers to good, forged and malformed requests, and the game's
// receipt server against it over a real socket on 127.0.0.1.
#include <gtest/gtest.h>

#include <optional>

#include "PurchaseVerifyService.h"
#include "RunUntil.h"
#include "ServicesServer.h"
#include "ServicesSettings.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/http.h"
#include "platform/purchases.h"
#include "platform/support/temp_folder.h"

namespace {
// A receipt of the local store signed with the pair of `signingKey`.
PurchaseReceipt StoreReceipt(const std::string& signingKey = LocalStoreSettings::kDefaultSigningKey, bool forge = false)
{
    TempFolder data;
    MainThreadQueue queue;
    Logger log;
    LocalStoreSettings settings;
    settings.signingKey = signingKey;
    settings.forgeReceipts = forge;
    auto store = MakeLocalPurchaseStore(queue, log, data.path(), settings);
    store->Initialize({{"minipack", PurchaseProductType::Consumable, "$1.99"}}, [](bool) {});
    queue.Drain();
    PurchaseReceipt receipt;
    store->Purchase("minipack", [&](const PurchaseResult& result) { receipt = *result.receipt; });
    queue.Drain();
    return receipt;
}

std::string VerifyBody(const PurchaseReceipt& receipt, const std::string& productId)
{
    JsonValue body = JsonValue::MakeObject();
    body.Set("receipt", receipt.payload);
    body.Set("signature", receipt.signature);
    body.Set("product_id", productId);
    return body.Dump();
}
}  // namespace

TEST(PurchaseVerifyService, GoodReceiptsAreValidForgedOnesRefusedAndMalformedRequestsBad)
{
    TempFolder folder;
    const std::string settingsPath = folder / "settings.json";
    const ServicesSettings settings(settingsPath);
    const PurchaseVerifyService service(&settings);
    const PurchaseReceipt good = StoreReceipt();
    struct Case { std::string body; int status; std::string reason; };
    const Case cases[] = {
        {VerifyBody(good, "minipack"), 200, ""},
        {VerifyBody(good, "megapack"), 422, "product"},
        {VerifyBody(StoreReceipt(LocalStoreSettings::kDefaultSigningKey, true), "minipack"), 422, "signature"},
        {VerifyBody(StoreReceipt("another key"), "minipack"), 422, "signature"},
        {"{not json", 400, "the body is not a JSON object"},
        {R"({"receipt": "{}", "signature": 5, "product_id": "minipack"})", 400, "receipt, signature and product_id are texts"},
    };
    for (const Case& c : cases) {
        const ServiceResponse response = service.Verify(ServiceRequest{"POST", PurchaseVerifyService::kVerifyPath, {}, c.body});
        EXPECT_EQ(response.status, c.status) << c.body;
        const JsonValue answer = *JsonValue::Parse(response.body).value;
        EXPECT_EQ(answer.Find("valid")->AsBool(), c.status == 200);
        EXPECT_EQ(answer.Find("reason") ? answer.Find("reason")->AsString() : "", c.reason);
    }

    // The key is a setting: another store's pair is trusted once it is named there.
    Files::WriteAllText(settingsPath, R"({"purchases": {"store_public_key": ")" + LocalStorePublicKey("another key") + "\"}}");
    EXPECT_EQ(service.Verify(ServiceRequest{"POST", "", {}, VerifyBody(StoreReceipt("another key"), "minipack")}).status, 200);
    EXPECT_EQ(service.Verify(ServiceRequest{"POST", "", {}, VerifyBody(good, "minipack")}).status, 422);
}

TEST(PurchaseVerifyService, TheGamesReceiptServerHearsItsWordOrNoAnswer)
{
    PurchaseVerifyService service;
    ServiceRoutes routes;
    service.Register(routes);
    routes.Add("POST", "/broken", [](const ServiceRequest&) { return ServiceResponse{500, {}, "{}"}; }, 16 * 1024);
    ServicesServer server(std::move(routes));
    ASSERT_EQ(server.Start(0), "");
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    MainThreadQueue queue;
    Logger log;
    HttpClient http(queue, log);
    const PurchaseReceipt good = StoreReceipt();
    PurchaseReceipt otherProduct = good;
    otherProduct.productId = "megapack";
    struct Case { std::string url; PurchaseReceipt receipt; ReceiptVerdict verdict; };
    const Case cases[] = {
        {base + kReceiptVerifyPath, good, ReceiptVerdict::Valid},
        {base + kReceiptVerifyPath, otherProduct, ReceiptVerdict::Invalid},
        {base + kReceiptVerifyPath, StoreReceipt(LocalStoreSettings::kDefaultSigningKey, true), ReceiptVerdict::Invalid},
        {base + "/broken", good, ReceiptVerdict::NoAnswer},
        {"http://127.0.0.1:1/purchases/v1/verify", good, ReceiptVerdict::NoAnswer},
    };
    for (const Case& c : cases) {
        auto receipts = MakeHttpReceiptServer(http, c.url, 5.0);
        std::optional<ReceiptVerdict> heard;
        receipts->Verify(c.receipt, [&](ReceiptVerdict verdict) { heard = verdict; });
        EXPECT_FALSE(heard) << "never inside the call";
        ASSERT_TRUE(RunUntil([&] { queue.Drain(); return heard.has_value(); }, 5.0)) << c.url;
        EXPECT_EQ(*heard, c.verdict) << c.url;
    }
}
