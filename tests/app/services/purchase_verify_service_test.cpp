// Receipt checks on the services app: its answers to good, forged and malformed requests, and the game's
// receipt server against it over a real socket on 127.0.0.1.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "../SavedFiles.h"
#include "PackService.h"
#include "TimeService.h"
#include "playerdata/PlayerInfo_DAO.h"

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
PurchaseReceipt PurchaseVerifyStoreReceipt(const std::string& signingKey = LocalStoreSettings::kDefaultSigningKey, bool forge = false)
{
    // The store, its queue and its data folder live only for this call; the receipt is all that
    // leaves it.
    TempFolder data;
    MainThreadQueue queue;
    Logger log;
    LocalStoreSettings settings;
    settings.signingKey = signingKey;
    settings.forgeReceipts = forge;
    auto store = MakeLocalPurchaseStore(queue, log, data.path(), settings);
    store->Initialize({{"minipack", PurchaseProductType::Consumable, "$1.99"}}, [](bool) {});
    // The start-up is drained to its end before anything is bought.
    queue.Drain();
    PurchaseReceipt receipt;
    // The callback writes into a local by reference, so the queue has to be drained before the
    // function returns. It also takes for granted that the purchase yields a receipt.
    store->Purchase("minipack", [&](const PurchaseResult& result) { receipt = *result.receipt; });
    queue.Drain();
    return receipt;
}

// The product is passed apart from the receipt, so a test can claim another product than the one
// that was signed.
std::string PurchaseVerifyBody(const PurchaseReceipt& receipt, const std::string& productId)
{
    JsonValue body = JsonValue::MakeObject();
    body.Set("receipt", receipt.payload);
    body.Set("signature", receipt.signature);
    body.Set("product_id", productId);
    return body.Dump();
}

// The lines of a JSON-lines file whose text holds every one of `parts`.
std::vector<std::string> PurchaseVerifyLines(const std::string& path, std::initializer_list<std::string_view> parts)
{
    // The parts are compared as plain text, without parsing the JSON: their order in the line does
    // not matter, but spacing does, so `"valid":true` would not match a line with a blank after
    // the colon. A missing file gives no lines.
    std::vector<std::string> found;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        bool all = true;
        for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
        if (all) found.push_back(line);
    }
    return found;
}

// A missing file gives an empty text, the same as an empty one.
std::string PurchaseVerifyText(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// One headless run of the game on `dataDir` against the services at `url`: its exit code. Its output goes to
// `dataDir`/run.log, run after run.
int PurchaseVerifyRunGame(const std::string& dataDir, const std::string& url, const std::string& script)
{
    // TZ=UTC keeps the machine's time zone out of the run. The shell gets the pieces unquoted, so
    // the paths must hold no blanks or shell characters. `>>` keeps the output of earlier runs on
    // the same folder.
    const std::string command = "TZ=UTC " + std::string(TORVANE_GAME_BINARY) + " --headless --seconds 32 --data-dir " +
                                dataDir + " --services-url " + url + " --script " + script + " >> " + dataDir +
                                "/run.log 2>&1";
    const int status = std::system(command.c_str());
    // `std::system` returns a wait status, not the exit code itself. A shell that did not exit
    // normally gives -1, which cannot pass for the 0 the test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(PurchaseVerifyService, GoodReceiptsAreValidForgedOnesRefusedAndMalformedRequestsBad)
{
    TempFolder folder;
    const std::string settingsPath = folder / "settings.json";
    // The file does not exist yet, so the first cases run on the default settings.
    const ServicesSettings settings(settingsPath);
    const PurchaseVerifyService service(&settings);
    const PurchaseReceipt good = PurchaseVerifyStoreReceipt();
    struct Case { std::string body; int status; std::string reason; };
    // The two signature rows differ: one receipt is forged under the default key, the other is
    // properly signed with a pair the service does not trust. In the megapack row the signature is
    // good and only the claimed product is wrong. A body that cannot be read as a request is a
    // 400, while a readable one that fails the check is a 422.
    const Case cases[] = {
        {PurchaseVerifyBody(good, "minipack"), 200, ""},
        {PurchaseVerifyBody(good, "megapack"), 422, "product"},
        {PurchaseVerifyBody(PurchaseVerifyStoreReceipt(LocalStoreSettings::kDefaultSigningKey, true), "minipack"), 422, "signature"},
        {PurchaseVerifyBody(PurchaseVerifyStoreReceipt("another key"), "minipack"), 422, "signature"},
        {"{not json", 400, "the body is not a JSON object"},
        {R"({"receipt": "{}", "signature": 5, "product_id": "minipack"})", 400, "receipt, signature and product_id are texts"},
    };
    for (const Case& c : cases) {
        // Called directly, without a server, so status and body are the service's own.
        const ServiceResponse response = service.Verify(ServiceRequest{"POST", PurchaseVerifyService::kVerifyPath, {}, c.body});
        EXPECT_EQ(response.status, c.status) << c.body;
        // Refusals have to be JSON as well, since every answer is parsed here.
        const JsonValue answer = *JsonValue::Parse(response.body).value;
        EXPECT_EQ(answer.Find("valid")->AsBool(), c.status == 200);
        // A valid answer may leave the reason out, which counts as the empty text of the first
        // row.
        EXPECT_EQ(answer.Find("reason") ? answer.Find("reason")->AsString() : "", c.reason);
    }

    // The key is a setting: another store's pair is trusted once it is named there.
    Files::WriteAllText(settingsPath, R"({"purchases": {"store_public_key": ")" + LocalStorePublicKey("another key") + "\"}}");
    // The same service object now accepts the other pair, so a change to the file takes effect
    // without building it anew.
    EXPECT_EQ(service.Verify(ServiceRequest{"POST", "", {}, PurchaseVerifyBody(PurchaseVerifyStoreReceipt("another key"), "minipack")}).status, 200);
    // The named key replaces the default one instead of joining it: the receipt that passed in the
    // first row is now refused.
    EXPECT_EQ(service.Verify(ServiceRequest{"POST", "", {}, PurchaseVerifyBody(good, "minipack")}).status, 422);
}

TEST(PurchaseVerifyService, TheGamesReceiptServerHearsItsWordOrNoAnswer)
{
    PurchaseVerifyService service;
    ServiceRoutes routes;
    service.Register(routes);
    // Answers 500 whatever it is sent, for the row in which the service is reached but gives no
    // verdict.
    routes.Add("POST", "/broken", [](const ServiceRequest&) { return ServiceResponse{500, {}, "{}"}; }, 16 * 1024);
    ServicesServer server(std::move(routes));
    ASSERT_EQ(server.Start(0), "");
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    MainThreadQueue queue;
    Logger log;
    HttpClient http(queue, log);
    const PurchaseReceipt good = PurchaseVerifyStoreReceipt();
    // Payload and signature stay untouched; only the product the game claims is changed.
    PurchaseReceipt otherProduct = good;
    otherProduct.productId = "megapack";
    struct Case { std::string url; PurchaseReceipt receipt; ReceiptVerdict verdict; };
    // Invalid needs the service's own word. A 500 or a port that cannot be reached is NoAnswer, so
    // an outage is never taken for a forged receipt.
    const Case cases[] = {
        {base + kReceiptVerifyPath, good, ReceiptVerdict::Valid},
        {base + kReceiptVerifyPath, otherProduct, ReceiptVerdict::Invalid},
        {base + kReceiptVerifyPath, PurchaseVerifyStoreReceipt(LocalStoreSettings::kDefaultSigningKey, true), ReceiptVerdict::Invalid},
        {base + "/broken", good, ReceiptVerdict::NoAnswer},
        {"http://127.0.0.1:1/purchases/v1/verify", good, ReceiptVerdict::NoAnswer},
    };
    for (const Case& c : cases) {
        auto receipts = MakeHttpReceiptServer(http, c.url, 5.0);
        // Empty means the callback has not run yet, which is different from the verdict NoAnswer.
        std::optional<ReceiptVerdict> heard;
        receipts->Verify(c.receipt, [&](ReceiptVerdict verdict) { heard = verdict; });
        EXPECT_FALSE(heard) << "never inside the call";
        // The verdict is delivered through the queue, so each poll has to drain it.
        ASSERT_TRUE(RunUntil([&] { queue.Drain(); return heard.has_value(); }, 5.0)) << c.url;
        EXPECT_EQ(*heard, c.verdict) << c.url;
    }
}

// A gem pack bought from the store page is verified by the services app, confirmed once and granted with ads
// removed for good; a forged receipt grants nothing, is not confirmed and leaves the ads on.
TEST(PurchaseVerifyService, TheGameBuysAPackVerifiedByTheServicesApp)
{
    TempFolder folder;
    const ServicesSettings settings;
    // The game is given a single services address, so the time, pack and receipt routes all go
    // onto one server. The three services are declared before it and so outlive it.
    TimeService time{&DateTime::UtcNow, &settings};
    PackService packs{TORVANE_PACKS_DIR, settings};
    PurchaseVerifyService verify{&settings};
    ServiceRoutes routes;
    time.Register(routes);
    packs.Register(routes);
    verify.Register(routes);
    ServicesServer server(std::move(routes));
    ASSERT_EQ(server.Start(0), "");
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    const std::string script = folder / "buy.script";
    // Each line is a time and an action. The purchase starts at 21 with a store delay of 1 s,
    // which leaves room for the check and the reward before the window is closed at 26. The quit
    // at 32 matches the run's `--seconds`.
    std::ofstream(script) << "15 tap CoppaAcceptButton\n18 tap TopbarStoreButton\n21 tap Card_minipack\n"
                             "26 tap BonificationCloseButton\n32 quit\n";
    // Prepares a data folder of its own for each story. The temporary stream is closed at the end
    // of its statement, so the settings are on disk before the game starts.
    const auto startOn = [&](const std::string& name, const std::string& storeSettings) {
        const std::string data = folder / name;
        std::filesystem::create_directories(data);
        std::ofstream(data + "/" + kStoreSettingsFileName) << storeSettings;
        return data;
    };

    const std::string paid = startOn("paid", R"({"delay_seconds": 1, "outcome": "paid"})");
    // The call returns only when the game has ended, so the logs and saves read below are final.
    ASSERT_EQ(PurchaseVerifyRunGame(paid, url, script), 0);
    const std::string storeLog = paid + "/" + kStoreLogFileName;
    // Exact counts, so a second request, check or confirmation would fail as much as a missing
    // one.
    EXPECT_EQ(PurchaseVerifyLines(storeLog, {"\"request\"", "\"minipack\"", "\"purchased\""}).size(), 1u);
    EXPECT_EQ(PurchaseVerifyLines(storeLog, {"\"verification\"", "\"valid\":true"}).size(), 1u);
    EXPECT_EQ(PurchaseVerifyLines(storeLog, {"\"confirmation\""}).size(), 1u);
    auto player = ReadSaved<PlayerInfo_DAO>(paid + "/files/PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    // Kept for the comparison with the forged run, because `player` is read anew there.
    const int paidHardCurrency = player->totalHardCurrency();
    EXPECT_TRUE(player->hasBoughtSomething());
    EXPECT_TRUE(player->hasRemoveAds());
    const std::string adsLog = paid + "/ads_log.jsonl";
    // Reads the log afresh at each call, so the same lambda serves before and after the second
    // run.
    const auto loads = [&adsLog](const char* format) {
        return PurchaseVerifyLines(adsLog, {"\"load\"", std::string("\"format\":\"") + format + "\""}).size();
    };
    // The log already holds the first run's loads, so the second run is judged by the difference.
    const std::size_t bannersBefore = loads("banner");
    const std::size_t interstitialsBefore = loads("interstitial");
    const std::size_t videosBefore = loads("rewarded");
    const std::string quit = folder / "quit.script";
    std::ofstream(quit) << "20 quit\n";
    ASSERT_EQ(PurchaseVerifyRunGame(paid, url, quit), 0);
    EXPECT_EQ(loads("banner"), bannersBefore) << "no banner once ads are removed";
    EXPECT_EQ(loads("interstitial"), interstitialsBefore) << "no interstitial once ads are removed";
    EXPECT_GT(loads("rewarded"), videosBefore) << "rewarded videos stay";
    const std::string paidRuns = PurchaseVerifyText(paid + "/run.log");
    // The file holds both runs, so a script step that failed in either of them shows here.
    EXPECT_EQ(paidRuns.find("[Error] Script"), std::string::npos) << paidRuns;
    // A confirmed purchase must not be handed out again when the game next starts.
    EXPECT_EQ(PurchaseVerifyLines(storeLog, {"\"delivery\""}).size(), 0u) << "nothing comes again";

    // The same script and delay in a fresh folder, so the forged receipt is the only difference
    // between the two stories.
    const std::string forged = startOn("forged", R"({"delay_seconds": 1, "outcome": "paid", "forge_receipts": true})");
    ASSERT_EQ(PurchaseVerifyRunGame(forged, url, script), 0);
    const std::string forgedLog = forged + "/" + kStoreLogFileName;
    EXPECT_EQ(PurchaseVerifyLines(forgedLog, {"\"verification\"", "\"valid\":false"}).size(), 1u);
    // An unconfirmed purchase is the sign that the game did not accept the receipt.
    EXPECT_TRUE(PurchaseVerifyLines(forgedLog, {"\"confirmation\""}).empty());
    player = ReadSaved<PlayerInfo_DAO>(forged + "/files/PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->hasRemoveAds());
    // Both runs start from nothing and follow the same script, so whatever else they earn cancels
    // out: with n for that part, n + 80 against n leaves 80.
    EXPECT_EQ(paidHardCurrency - player->totalHardCurrency(), 80) << "the minipack's reward of the configuration";
    // Counted between the two runs, as above, but here the number has to grow because the ads were
    // not removed.
    const std::size_t forgedBanners = PurchaseVerifyLines(forged + "/ads_log.jsonl", {"\"load\"", "\"banner\""}).size();
    ASSERT_EQ(PurchaseVerifyRunGame(forged, url, quit), 0);
    EXPECT_GT(PurchaseVerifyLines(forged + "/ads_log.jsonl", {"\"load\"", "\"banner\""}).size(), forgedBanners)
        << "the next run loads the banner";
}
