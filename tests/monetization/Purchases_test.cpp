// The purchase manager over a store: what a reported purchase grants, and the failures it raises.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "GameHarness.h"
#include "frame/InitializationController.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppDataCache.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/NeedMoreCredits.h"
#include "monetization/store/UIPurchaseFailed.h"
#include "platform/crash_reporter.h"
#include "platform/font_library.h"
#include "platform/online_services.h"
#include "platform/prefs.h"
#include "platform/purchases.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "platform/support/temp_folder.h"

namespace {
// A store whose answers the test writes: each purchase is answered with `answers`, in order, on the next frame;
// `Report` is a purchase the store brings up by itself (left from an earlier run, or paid after a deferral).
struct ScriptedStore : PurchaseStore {
    void Initialize(std::vector<PurchaseCatalogueEntry> catalogue, std::function<void(bool)> done) override
    {
        for (const auto& entry : catalogue) products.push_back({entry.id, entry.type, entry.priceText, 1.0, "USD", true});
        if (startLate) started = done;
        else mainThread->Post([done] { done(true); });
    }
    const std::vector<PurchaseProduct>& Products() const override { return products; }
    void Purchase(const std::string&, std::function<void(const PurchaseResult&)> done) override
    {
        ++purchaseCalls;
        for (const PurchaseResult& answer : answers) mainThread->Post([done, answer] { done(answer); });
    }
    bool VerifyReceipt(const PurchaseReceipt& receipt) const override { return receipt.signature == "signed"; }
    void SetPurchaseListener(std::function<void(const PurchaseResult&)> heard) override { listener = std::move(heard); }
    void ConfirmPurchase(const PurchaseReceipt& receipt) override { confirmed.push_back(receipt.transactionId); }
    bool IsDeferred(const std::string& productId) const override { return deferred.contains(productId); }
    void NoteVerification(const PurchaseReceipt&, bool) override { ++noted; }
    void Report(const PurchaseResult& result) { listener(result); }

    MainThreadQueue* mainThread = nullptr;   // the engine's queue, set once the engine exists
    std::vector<PurchaseProduct> products;
    std::vector<PurchaseResult> answers;
    std::function<void(const PurchaseResult&)> listener;
    std::vector<std::string> confirmed;
    std::set<std::string> deferred;
    bool startLate = false;   // the test calls `started` itself
    int noted = 0;            // verifications the game reported
    int purchaseCalls = 0;
    std::function<void(bool)> started;
};

PurchaseResult Receipt(const std::string& transaction, const std::string& signature, const std::string& product = "minipack")
{
    PurchaseResult result;
    result.receipt = PurchaseReceipt{transaction, product, "{}", signature};
    return result;
}

PurchaseResult Failure(PurchaseFailureReason reason)
{
    PurchaseResult result;
    result.failure = reason;
    return result;
}

struct PurchasesRun : testing::Test {
    PurchasesRun()
    {
        store.mainThread = &game->mainThread();
        ManagerPlayerData& players = game->CreateGameObject("ManagerPlayerData").AddComponent<ManagerPlayerData>();
        players.profilePlayerInfo->playerPersistentData = &record;
        manager.inApps = {std::make_shared<InAppCurrency>(StoreItem::minipack, ProductType::Consumable, "a", "i", "$1", 120, 20)};
        InAppsManager::PurchaseDone.Add(EventKey::Explicit(this), [this](StoreItem item, bool) { done.push_back(item); });
        InAppsManager::PurchaseFailed.Add(EventKey::Explicit(this),
                                          [this](PurchaseFailureReasonCustom reason) { failed.push_back(reason); });
    }
    ~PurchasesRun() override
    {
        InAppsManager::PurchaseDone.Remove(EventKey::Explicit(this));
        InAppsManager::PurchaseFailed.Remove(EventKey::Explicit(this));
        if (ManagerPlayerData* players = ManagerPlayerData::instance()) players->profilePlayerInfo->playerPersistentData = nullptr;
    }
    void StartStore()
    {
        manager.Initialize(nullptr);
        game.frames(3);
        ASSERT_TRUE(manager.IsReady());
    }

    PlayerInfo_DAO record;
    ScriptedStore store;
    GameHarness game{GameHostParts{.purchases = &store}};
    InAppsManager& manager = game->CreateGameObject("InAppsManager").AddComponent<InAppsManager>();
    std::vector<StoreItem> done;
    std::vector<PurchaseFailureReasonCustom> failed;
};
}  // namespace

// The store reporting one transaction again grants nothing more; a receipt it does not vouch for grants nothing
// and stays unconfirmed, so the store brings it up again.
TEST_F(PurchasesRun, OneReceiptGrantsOnceAndAForgedOneNotAtAll)
{
    StartStore();
    store.answers = {Receipt("t-1", "signed"), Receipt("t-1", "signed"), Receipt("t-2", "forged")};
    manager.BuyProduct(InAppsManager::Placements_Purchase::IAP_shop, StoreItem::minipack);
    game.frames(3);
    EXPECT_EQ(done, std::vector<StoreItem>{StoreItem::minipack});
    EXPECT_EQ(record.totalHardCurrency(), 120);
    EXPECT_TRUE(record.hasRemoveAds());
    EXPECT_FALSE(record.purchases_recovered()) << "bought in this run";
    EXPECT_EQ(failed, std::vector<PurchaseFailureReasonCustom>{PurchaseFailureReasonCustom::SignatureInvalid});
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"t-1", "t-1"}));
}

// Only a checked receipt of a catalogue product is granted: a forged one, a deferred one and one of a product
// the catalogue lacks set no flag, add nothing and are not confirmed.
TEST_F(PurchasesRun, AReportThatIsNotGrantedRemovesNoAdsAndStaysUnconfirmed)
{
    StartStore();
    store.deferred = {"minipack"};
    const PurchaseResult reports[] = {Receipt("t-1", "forged"), Receipt("t-2", "signed"), Receipt("t-3", "signed", "megapack")};
    for (const PurchaseResult& report : reports) {
        EXPECT_EQ(manager.ProcessPurchase(*report.receipt), InAppsManager::PurchaseProcessingResult::Pending);
    }
    game.frames(2);
    EXPECT_FALSE(record.hasRemoveAds());
    EXPECT_FALSE(record.hasBoughtSomething());
    EXPECT_EQ(record.totalHardCurrency(), 0);
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(store.confirmed.empty());
}

// A deferred purchase closes the wait within the watch and raises nothing; paid later, the store brings it up
// and it is granted with its revenue in the same run, as recovered in a later one.
TEST_F(PurchasesRun, ADeferredPurchaseIsGrantedWhenThePaidReportComes)
{
    StartStore();
    store.deferred = {"minipack"};
    store.answers = {Receipt("t-1", "signed")};
    manager.BuyProduct(InAppsManager::Placements_Purchase::IAP_shop, StoreItem::minipack);
    game.frames(2);
    EXPECT_FALSE(manager.isPurchaseProcessing);
    EXPECT_FALSE(manager.isProcessingPayment);
    EXPECT_FALSE(manager.uiLoading);
    EXPECT_TRUE(failed.empty());
    EXPECT_FALSE(record.hasRemoveAds()) << "nothing paid yet";

    store.deferred.clear();
    store.Report(Receipt("t-1", "signed"));
    EXPECT_EQ(done, std::vector<StoreItem>{StoreItem::minipack});
    EXPECT_TRUE(record.hasRemoveAds());
    EXPECT_FALSE(record.purchases_recovered());

    store.Report(Receipt("t-9", "signed"));
    EXPECT_TRUE(record.purchases_recovered()) << "a purchase the player did not start in this run";
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"t-1", "t-9"}));
}

// Paused: the goods come at once and PurchaseDone on the first frame after the resume; failures of one frame
// come as one event with the later reason; the payment wait counts 30 s of game time and a later answer still
// grants.
TEST_F(PurchasesRun, EventsWaitForTheResumeAndTheFrameAndThePaymentWaitRunsOut)
{
    StartStore();
    manager.ApplicationPause();
    store.Report(Receipt("t-1", "signed"));
    EXPECT_EQ(record.totalHardCurrency(), 120);
    game.frames(2);
    EXPECT_TRUE(done.empty());
    manager.ApplicationResume();
    game.frames(1);
    EXPECT_EQ(done, std::vector<StoreItem>{StoreItem::minipack});

    manager.LaunchPurchaseFailed(PurchaseFailureReasonCustom::UserCancelled);
    manager.LaunchPurchaseFailed(PurchaseFailureReasonCustom::PaymentDeclined);
    game.frames(1);
    EXPECT_EQ(failed, std::vector<PurchaseFailureReasonCustom>{PurchaseFailureReasonCustom::PaymentDeclined});

    failed.clear();
    manager.BuyProduct(InAppsManager::Placements_Purchase::IAP_shop, StoreItem::minipack);
    game.seconds(29.5);
    EXPECT_TRUE(failed.empty());
    game.seconds(1.0);
    EXPECT_EQ(failed, std::vector<PurchaseFailureReasonCustom>{PurchaseFailureReasonCustom::ConnectionError});
    store.Report(Receipt("t-2", "signed"));
    EXPECT_EQ(record.totalHardCurrency(), 240);
}

// A duplicate of a consumable reads as unavailable; the store's own reasons pass through with their numbers.
TEST_F(PurchasesRun, AFailedPurchaseEndsTheWaitWithItsReason)
{
    StartStore();
    store.answers = {Failure(PurchaseFailureReason::DuplicateTransaction)};
    manager.BuyProduct(InAppsManager::Placements_Purchase::IAP_shop, StoreItem::minipack);
    game.frames(3);
    EXPECT_EQ(failed, std::vector<PurchaseFailureReasonCustom>{PurchaseFailureReasonCustom::ProductUnavailable});
    EXPECT_FALSE(manager.isProcessingPayment);
    EXPECT_FALSE(manager.flagPurchasingProduct);
}

// A store that has not started within 3 s of real time leaves the game without purchases for the while: status 1,
// InAppsAreReady; starting later it raises InAppsAreReady again and purchases work.
TEST_F(PurchasesRun, AStoreThatStartsAfterTheTimeOutStillWorks)
{
    TempFolder data;
    CrashReporter reporter{data.path()};
    GameHostParts parts = GameHost::parts();
    parts.crashReporter = &reporter;
    GameHostScope host{parts};
    int ready = 0;
    InAppsManager::InAppsAreReady.Add(EventKey::Explicit(&ready), [&ready] { ++ready; });
    store.startLate = true;
    manager.Initialize(nullptr);
    game.realTime(5.0);
    game.frames(3);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(game->log().Contains("InAppsManager InitilizeError TimeOut"));
    std::ifstream report(reporter.reportPath());
    const std::string reportText(std::istreambuf_iterator<char>(report), {});
    EXPECT_NE(reportText.find("InApps_Initialization state"), std::string::npos);
    EXPECT_NE(reportText.find("ErrorTimeOuttOnInitializeFailed"), std::string::npos);
    EXPECT_EQ(InitializationController::mainControllersStatus[InAppsManager::kStatusDigit], 1);
    EXPECT_FALSE(manager.IsReady());

    store.started(true);
    game.frames(3);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(InitializationController::mainControllersStatus[InAppsManager::kStatusDigit], 0);
    store.answers = {Receipt("t-1", "signed")};
    manager.BuyProduct(InAppsManager::Placements_Purchase::IAP_shop, StoreItem::minipack);
    game.frames(2);
    EXPECT_EQ(done, std::vector<StoreItem>{StoreItem::minipack});
    InAppsManager::InAppsAreReady.Remove(EventKey::Explicit(&ready));
}

// With a receipt server, only its "valid" grants; a refusal is SignatureInvalid and no answer a ConnectionError,
// both with nothing granted or confirmed; the store hears what the server said.
TEST_F(PurchasesRun, TheReceiptServerDecidesTheGrant)
{
    struct HeldServer : ReceiptServer {
        void Verify(const PurchaseReceipt&, std::function<void(ReceiptVerdict)> done) override { answer = std::move(done); }
        std::function<void(ReceiptVerdict)> answer;
    };
    struct Case {
        ReceiptVerdict verdict;
        int hardCurrency;
        std::vector<PurchaseFailureReasonCustom> failures;
        std::vector<std::string> confirmed;
    };
    using R = PurchaseFailureReasonCustom;
    const Case cases[] = {
        {ReceiptVerdict::Valid, 120, {}, {"t-1"}},
        {ReceiptVerdict::Invalid, 0, {R::SignatureInvalid}, {}},
        {ReceiptVerdict::NoAnswer, 0, {R::ConnectionError}, {}},
    };
    StartStore();
    for (const Case& c : cases) {
        HeldServer server;
        GameHostParts parts = GameHost::parts();
        parts.receiptServer = &server;
        GameHostScope host{parts};
        record = PlayerInfo_DAO{};
        failed.clear();
        store.confirmed.clear();
        store.answers = {Receipt("t-1", "signed")};
        manager.BuyProduct(InAppsManager::Placements_Purchase::IAP_shop, StoreItem::minipack);
        game.frames(2);
        ASSERT_TRUE(server.answer);
        EXPECT_EQ(record.totalHardCurrency(), 0) << "nothing before the server's word";
        server.answer(c.verdict);
        game.frames(2);
        EXPECT_EQ(record.totalHardCurrency(), c.hardCurrency);
        EXPECT_EQ(record.hasRemoveAds(), c.hardCurrency > 0);
        EXPECT_EQ(failed, c.failures);
        EXPECT_EQ(store.confirmed, c.confirmed);
        EXPECT_EQ(store.noted, c.verdict == ReceiptVerdict::NoAnswer ? 0 : 1);
        store.noted = 0;
    }
}

// The store is handed its catalogue only once the online services' initialiser has answered, with no time-out
// running before; a failed start of the services does not keep purchases from starting.
TEST_F(PurchasesRun, TheStoreStartsOnceTheOnlineServicesHaveAnswered)
{
    struct HeldServices : OnlineServices {
        OnlineServicesState State() const override { return OnlineServicesState::Uninitialized; }
        void Initialize(InitializeDone done) override { answer = std::move(done); }
        InitializeDone answer;
    };
    HeldServices services;
    GameHostParts parts = GameHost::parts();
    parts.onlineServices = &services;
    GameHostScope host{parts};
    manager.Initialize(nullptr);
    game.realTime(5.0);
    game.frames(3);
    EXPECT_FALSE(manager.initialized());
    EXPECT_FALSE(manager.servicesReady);
    ASSERT_TRUE(services.answer);
    services.answer("no route to the services");
    game.frames(3);
    EXPECT_TRUE(manager.servicesReady);
    EXPECT_TRUE(manager.IsReady());
}

TEST_F(PurchasesRun, PurchasesThatCannotStartFailOnTheNextFrame)
{
    manager.BuyProduct(InAppsManager::Placements_Purchase::IAP_shop, StoreItem::minipack);
    EXPECT_TRUE(failed.empty()) << "never inside the call";
    game.frames(1);
    EXPECT_EQ(failed, std::vector<PurchaseFailureReasonCustom>{PurchaseFailureReasonCustom::PurchasingUnavailable});

    failed.clear();
    StartStore();
    manager.BuyProduct(InAppsManager::Placements_Purchase::IAP_shop, StoreItem::megapack);
    game.frames(1);
    EXPECT_EQ(failed, std::vector<PurchaseFailureReasonCustom>{PurchaseFailureReasonCustom::ProductUnavailable});
    EXPECT_EQ(record.totalHardCurrency(), 0);
}

// The starter pack's currencies come with its first purchase only; bought again once consumed it only removes ads.
TEST_F(PurchasesRun, TheStarterPackGivesItsCurrenciesOnceAndThenOnlyRemovesAds)
{
    auto pack = std::make_shared<InAppStarterPack>(StoreItem::starter_pack, ProductType::Consumable, "a", "i", "$4");
    pack->softCurrency = 25000;
    pack->hardCurrency = 150;
    manager.inApps.push_back(pack);
    StartStore();
    store.Report(Receipt("t-1", "signed", "starter_pack"));
    EXPECT_EQ(record.totalSoftCurrency(), 25000);
    EXPECT_EQ(record.totalHardCurrency(), 150);
    EXPECT_TRUE(record.starterPackConsumed());
    EXPECT_TRUE(record.hasRemoveAds());

    record.SetHasRemoveAds(false);
    store.Report(Receipt("t-2", "signed", "starter_pack"));
    EXPECT_EQ(record.totalSoftCurrency(), 25000);
    EXPECT_EQ(record.totalHardCurrency(), 150);
    EXPECT_TRUE(record.hasRemoveAds());
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"t-1", "t-2"}));
}

// Offline, a purchase fails with ConnectionError on the next frame and neither the store nor the wait popup is
// involved, even with a started store.
TEST_F(PurchasesRun, OfflineAPurchaseFailsOnTheNextFrameWithoutTheStore)
{
    StartStore();
    InternetTimeUtility& internet = game.Spawn<InternetTimeUtility>();
    game.Spawn<TimeManagerImpl>().internetTimeUtiliy = internet;
    manager.BuyProduct(InAppsManager::Placements_Purchase::IAP_shop, StoreItem::minipack);
    EXPECT_TRUE(failed.empty()) << "never inside the call";
    game.frames(1);
    EXPECT_EQ(failed, std::vector<PurchaseFailureReasonCustom>{PurchaseFailureReasonCustom::ConnectionError});
    EXPECT_EQ(store.purchaseCalls, 0);
    EXPECT_FALSE(manager.uiLoading);
    EXPECT_FALSE(manager.flagPurchasingProduct);
}

TEST(UIPurchaseFailed, EachReasonHasItsTextAndAnythingElseTheDefault)
{
    using R = PurchaseFailureReasonCustom;
    const std::pair<R, const char*> cases[] = {
        {R::PurchasingUnavailable, "str_iap_shop_purchase_unavailable"},
        {R::ExistingPurchasePending, "str_iap_shop_existing_purchase_pending"},
        {R::ProductUnavailable, "str_iap_shop_product_unavailable"},
        {R::SignatureInvalid, "str_iap_shop_signature_invalid"},
        {R::UserCancelled, "str_iap_shop_user_cancelled"},
        {R::PaymentDeclined, "str_iap_shop_payment_declined"},
        {R::DuplicateTransaction, "str_iap_shop_duplicate_transaction"},
        {R::Unknown, "str_iap_shop_default_purchase_fail"},
        {R::ConnectionError, "str_iap_shop_connection_failed"},
        {static_cast<R>(9), "str_iap_shop_default_purchase_fail"},
    };
    for (const auto& [reason, key] : cases) EXPECT_STREQ(UIPurchaseFailed::ReasonKey(reason), key);
}

// The price a card draws: the store's text with no-break spaces as blanks, or the ISO code and decimal price
// when the font lacks a character of it; the offline text before the store has answered.
TEST(InApp, APriceTheFontCannotDrawReadsAsTheCurrencyCodeAndTheDecimalPrice)
{
    const FontLibrary fonts;
    ASSERT_TRUE(fonts.isLoaded()) << fonts.error();
    const char* kNoSuchSign = "\xf0\x93\x80\x80";   // a sign in no face of the build
    struct Case { std::string storeText; double price; const FontLibrary* font; std::string shown; };
    const Case cases[] = {
        {"1,09\xc2\xa0\xe2\x82\xac", 1.09, &fonts, "1,09 \xe2\x82\xac"},
        {std::string("4.99\xc2\xa0") + kNoSuchSign, 4.99, &fonts, "GEL 4.99"},
        {std::string("5\xc2\xa0") + kNoSuchSign, 5.0, &fonts, "GEL 5"},
        {std::string("4.99\xc2\xa0") + kNoSuchSign, 4.99, nullptr, std::string("4.99\xc2\xa0") + kNoSuchSign},
        {"", 4.99, &fonts, ""},
    };
    InApp inApp(StoreItem::minipack, ProductType::Consumable, " com.zav.racing. minipack", "i", "$0.99");
    EXPECT_EQ(inApp.GetPriceWithFont(&fonts), "$0.99");
    EXPECT_EQ(inApp.GetPrize(), 1.0) << "no store data yet";
    EXPECT_EQ(inApp.GetProductId(), "com.zav.racing.minipack");
    for (const Case& c : cases) {
        inApp.internetData = PurchaseProduct{"minipack", PurchaseProductType::Consumable, c.storeText, c.price, "GEL", true};
        EXPECT_EQ(inApp.GetPriceWithFont(c.font), c.shown) << c.storeText;
    }
}

// The store's last price text survives in the preferences and replaces the remote one; a product the store never
// priced keeps the remote text.
TEST(InAppDataCache, TheLastStorePriceIsTheOfflinePriceOfTheNextRun)
{
    GameHarness harness;
    Prefs prefs{harness.dataDir() + "/prefs.json", harness->log()};
    GameHostScope host{GameHostParts{.engine = &harness.engine(), .prefs = &prefs}};
    InApp priced(StoreItem::minipack, ProductType::Consumable, "a", "i", "$0.99");
    priced.internetData = PurchaseProduct{"minipack", PurchaseProductType::Consumable, "0,89 EUR", 0.89, "EUR", true};
    InAppDataCache::SaveInAppData(priced);
    EXPECT_EQ(prefs.GetString("minipackpriceNoInternet"), "0,89 EUR");

    InApp nextRun(StoreItem::minipack, ProductType::Consumable, "a", "i", "$0.99");
    InApp neverPriced(StoreItem::megapack, ProductType::Consumable, "a", "i", "$9.99");
    InAppDataCache::LoadInAppData(nextRun);
    InAppDataCache::LoadInAppData(neverPriced);
    EXPECT_EQ(nextRun.GetPrice(), "0,89 EUR");
    EXPECT_EQ(neverPriced.GetPrice(), "$9.99");
}
