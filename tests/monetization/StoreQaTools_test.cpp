// The store's QA tools: the QA catalogue, the consumer of the reset scene, and their absence from release builds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "content/testscenes/StoreQaScenes.h"
#include "frame/GameHost.h"
#include "monetization/store/IAPCatalog.h"
#include "monetization/store/IAPManager.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppsManagerRemover.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/games_services.h"
#include "platform/prefs.h"
#include "platform/purchases.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "playerdata/social/AbstractSocialController.h"

namespace {
// Sign-in service that answers inside Authenticate, before the call returns. The outcome is
// whatever signsIn holds at that moment, so a test must set it before the consumer under test
// starts.
struct StoreQaSignIn : GamesSignIn {
    void Authenticate(std::function<void(bool, const std::string&)> done) override { done(signsIn, signsIn ? "" : "no account"); }
    bool IsAuthenticated() const override { return signsIn; }
    std::string LocalUserId() const override { return "tester"; }
    bool HasSystemFeature(const std::string&) const override { return false; }
    bool signsIn = true;
};

// A store holding one purchase of an earlier run, reported once it has started.
struct StoreQaStore : PurchaseStore {
    // Runs the whole start in one call: the declared entries are kept for the test to inspect,
    // success is reported, and then the held purchase goes to the listener. SetPurchaseListener
    // must have come first, because calling an empty std::function throws.
    void Initialize(std::vector<PurchaseCatalogueEntry> entries, std::function<void(bool)> done) override
    {
        catalogue = std::move(entries);
        done(true);
        PurchaseResult held;
        held.receipt = PurchaseReceipt{"t-1", "com.zav.racing.removeads", "{}", "signed"};
        listener(held);
    }
    const std::vector<PurchaseProduct>& Products() const override { return products; }
    // The callback is dropped, so a purchase begun here gets no answer. The one purchase that
    // reaches the game is the held one from Initialize.
    void Purchase(const std::string&, std::function<void(const PurchaseResult&)>) override {}
    bool VerifyReceipt(const PurchaseReceipt&) const override { return true; }
    void SetPurchaseListener(std::function<void(const PurchaseResult&)> heard) override { listener = std::move(heard); }
    // Appends the id and leaves the purchase as it is, so comparing the vector with a single "t-1"
    // proves both which purchase was confirmed and that it happened once.
    void ConfirmPurchase(const PurchaseReceipt& receipt) override { confirmed.push_back(receipt.transactionId); }
    bool IsDeferred(const std::string&) const override { return false; }

    std::vector<PurchaseCatalogueEntry> catalogue;
    std::vector<PurchaseProduct> products;
    std::function<void(const PurchaseResult&)> listener;
    std::vector<std::string> confirmed;
};

struct StoreQaTools : testing::Test {
    // The stored 3 is the witness for the wipe: it reads back as 3 until the preferences are
    // cleared and as the default 0 afterwards. ReloadScene is registered as a callback that just
    // raises a flag, so its load can be seen without building a scene.
    StoreQaTools()
    {
        AbstractSocialController::service = &signIn;
        prefs.SetInt("some_preference", 3);
        game->scenes().RegisterScene("ReloadScene", 29, [this](Engine&) { reloaded = true; });
    }
    // The service pointer is static and signIn is a member, so without this reset the next test
    // would start with a pointer to a destroyed object.
    ~StoreQaTools() override { AbstractSocialController::service = nullptr; }
    // The text is assigned after the component is added, so the caller must not run a frame before
    // this returns; the consumer reports its result through it.
    IAPManager& Consumer()
    {
        GameObject& object = game->CreateGameObject("MainConsumer");
        object.AddComponent<RectTransform>();
        IAPManager& manager = object.AddComponent<IAPManager>();
        manager.feedbackText = object.AddComponent<Text>();
        return manager;
    }

    // The member order matters: game takes the address of store, prefs needs the data directory
    // and log of game, and host installs prefs. Destruction runs in reverse, so each is gone
    // before what it depends on.
    StoreQaSignIn signIn;
    StoreQaStore store;
    GameHarness game{GameHostParts{.purchases = &store}};
    Prefs prefs{game.dataDir() + "/prefs.json", game->log()};
    // Starts from a copy of the current parts and replaces the preferences alone, which keeps the
    // other parts, the purchase store among them, as they were.
    GameHostScope host{[this] {
        GameHostParts parts = GameHost::parts();
        parts.prefs = &prefs;
        return parts;
    }()};
    bool reloaded = false;
};
}  // namespace

TEST(IAPCatalog, EveryProductButTheGemPacksIsConsumable)
{
    const std::vector<PurchaseCatalogueEntry> catalogue = IAPCatalog::GetCatalog();
    // Fatal on purpose of the indexing below: a shorter catalogue would make [18] and [19] read
    // out of bounds. With 38 entries, back() is index 37, and 18 and 19 are the neighbours where
    // the ids change from a bundle to a skin.
    ASSERT_EQ(catalogue.size(), 38u);
    EXPECT_EQ(catalogue.front().id, "com.zav.racing.removeads");
    EXPECT_EQ(catalogue[18].id, "com.zav.racing.bundle.spiritoffreedom.no_discount");
    EXPECT_EQ(catalogue[19].id, "com.zav.racing.skin.car006skin06");
    EXPECT_EQ(catalogue.back().id, "com.zav.racing.skin.car026skin06");
    for (const PurchaseCatalogueEntry& entry : catalogue) {
        EXPECT_EQ(entry.type, PurchaseProductType::Consumable) << entry.id;
        EXPECT_EQ(entry.storeId, entry.id);
        for (const char* gems : {"minipack", "smallpack", "mediumpack", "bigpack", "megapack", "supermegapack"}) {
            EXPECT_NE(entry.id, std::string("com.zav.racing.") + gems);
        }
    }
}

// Signed in, every held purchase is consumed without a grant; 1.5 s later the preferences and the old version's
// store are gone and the reset scene loads. Without an account nothing is touched.
TEST_F(StoreQaTools, TheConsumerClearsTheAccountThenTheSaveAndReloads)
{
    signIn.signsIn = false;
    IAPManager& refused = Consumer();
    game.frames(2);
    EXPECT_EQ(refused.feedbackText->text(), "No Google Account :(");
    // The store keeps whatever Initialize is given, so an empty catalogue shows that the refused
    // consumer did not start the store at all.
    EXPECT_TRUE(store.catalogue.empty());
    game->Destroy(refused.gameObject());

    std::string legacyStore;
    legacyStore = ZAV_ObscuredPrefs::GetFilePath(legacyStore) + game->settings().applicationIdentifier + ".xml";
    // The write has to succeed, otherwise the later check that the file is gone would pass without
    // anything having been deleted.
    ASSERT_TRUE(Files::WriteAllText(legacyStore, "<map/>"));
    signIn.signsIn = true;
    IAPManager& consumer = Consumer();
    game.frames(2);
    EXPECT_EQ(store.catalogue.size(), 38u);
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"t-1"});
    EXPECT_EQ(consumer.feedbackText->text(), "DONE! :)");
    EXPECT_EQ(prefs.GetInt("some_preference", 0), 3) << "the wipe waits 1.5 s";
    // 1.6 s takes the clock just past the 1.5 s wait, and the extra frames let the wipe and the
    // scene load that follow it run.
    game.realTime(1.6);
    game.frames(3);
    EXPECT_EQ(prefs.GetInt("some_preference", 0), 0);
    EXPECT_FALSE(Files::Exists(legacyStore)) << "the old version's store goes too";
    EXPECT_TRUE(reloaded);
}

// Registration is called outright and both scene names are still unknown afterwards, so the
// absence comes from the registration itself and not from a call that was left out.
TEST(StoreQaScenes, AReleaseBuildHasNoConsumerScene)
{
    GameHarness game;
    RegisterStoreQaScenes(game.engine());
    EXPECT_FALSE(game->scenes().HasScene(IAPManager::kSceneName));
    EXPECT_FALSE(game->scenes().HasScene(kInAppsRemoverSceneName));
}

// The remover declares the live catalogue consumable and consumes what the store delivers without a grant; a
// purchase before the store has started fails as unavailable.
TEST_F(StoreQaTools, TheRemoverConsumesOnTheLiveCatalogue)
{
    RemoteConfig& config = game->CreateGameObject("RemoteConfig").AddComponent<RemoteConfig>();
    config.inGameData = std::make_shared<RemoteData>();
    std::vector<PurchaseFailureReason> failed;
    // PurchaseFailed is static and the handler writes to a local vector, so it is removed under
    // the same key before the test returns.
    InAppsManagerRemover::PurchaseFailed.Add(EventKey::Explicit(this), [&](PurchaseFailureReason r) { failed.push_back(r); });
    GameObject& object = game->CreateGameObject("Remover");
    // Adding the remover to an inactive object holds back its start, which gives BuyProduct a
    // store that is not yet running. Activating the object later starts it, and since the store
    // answers synchronously one frame is enough for both readiness and the held purchase.
    object.SetActive(false);
    InAppsManagerRemover& remover = object.AddComponent<InAppsManagerRemover>();
    remover.BuyProduct(StoreItem::remove_ads);
    EXPECT_EQ(failed, std::vector<PurchaseFailureReason>{PurchaseFailureReason::PurchasingUnavailable});
    object.SetActive(true);
    game.frames(1);
    EXPECT_TRUE(remover.IsReady());
    for (const PurchaseCatalogueEntry& entry : store.catalogue) EXPECT_EQ(entry.type, PurchaseProductType::Consumable);
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"t-1"}) << "consumed";
    InAppsManagerRemover::PurchaseFailed.Remove(EventKey::Explicit(this));
}
