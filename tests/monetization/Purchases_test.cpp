// The purchase manager over a store: what a reported purchase grants, and the failures it raises.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "GameHarness.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/NeedMoreCredits.h"
#include "monetization/store/UIPurchaseFailed.h"
#include "platform/purchases.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// A store whose answers the test writes: each purchase is answered with `answers`, in order, on the next frame.
struct ScriptedStore : PurchaseStore {
    void Initialize(std::vector<PurchaseCatalogueEntry> catalogue, std::function<void(bool)> done) override
    {
        for (const auto& entry : catalogue) products.push_back({entry.id, entry.type, entry.priceText, 1.0, "USD", true});
        mainThread->Post([done] { done(true); });
    }
    const std::vector<PurchaseProduct>& Products() const override { return products; }
    void Purchase(const std::string&, std::function<void(const PurchaseResult&)> done) override
    {
        for (const PurchaseResult& answer : answers) mainThread->Post([done, answer] { done(answer); });
    }
    bool VerifyReceipt(const PurchaseReceipt& receipt) const override { return receipt.signature == "signed"; }

    MainThreadQueue* mainThread = nullptr;   // the engine's queue, set once the engine exists
    std::vector<PurchaseProduct> products;
    std::vector<PurchaseResult> answers;
};

PurchaseResult Receipt(const std::string& transaction, const std::string& signature)
{
    PurchaseResult result;
    result.receipt = PurchaseReceipt{transaction, "minipack", "{}", signature};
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

// The store reporting one transaction again grants nothing more; a receipt it does not vouch for grants nothing.
TEST_F(PurchasesRun, OneReceiptGrantsOnceAndAnUnsignedOneNotAtAll)
{
    StartStore();
    store.answers = {Receipt("t-1", "signed"), Receipt("t-1", "signed"), Receipt("t-2", "forged")};
    manager.BuyProduct(InAppsManager::Placements_Purchase::IAP_shop, StoreItem::minipack);
    game.frames(3);
    EXPECT_EQ(done, std::vector<StoreItem>{StoreItem::minipack});
    EXPECT_EQ(record.totalHardCurrency(), 120);
    EXPECT_TRUE(record.hasRemoveAds());
    EXPECT_EQ(failed, std::vector<PurchaseFailureReasonCustom>{PurchaseFailureReasonCustom::SignatureInvalid});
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

TEST(UIPurchaseFailed, EachReasonHasItsTextAndAnythingElseTheDefault)
{
    using R = PurchaseFailureReasonCustom;
    const std::pair<R, const char*> cases[] = {
        {R::PurchasingUnavailable, "str_iap_shop_purchase_unavailable"},
        {R::UserCancelled, "str_iap_shop_user_cancelled"},
        {R::ConnectionError, "str_iap_shop_connection_failed"},
        {R::Unknown, "str_iap_shop_default_purchase_fail"},
        {static_cast<R>(42), "str_iap_shop_default_purchase_fail"},
    };
    for (const auto& [reason, key] : cases) EXPECT_STREQ(UIPurchaseFailed::ReasonKey(reason), key);
}
