// The VIP daily reward of the first panels: at most once per calendar day of internet time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "GameHarness.h"
#include "platform/support/temp_folder.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/profile/ProfileRun.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeManagerImpl.h"
#include "frontend/menu/ShowInitialPanels.h"
#include "monetization/store/IAPSubscription.h"
#include "monetization/store/InAppsManager.h"
#include "platform/main_thread.h"
#include "platform/purchases.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// A store that starts on the next frame and sells nothing.
struct EmptyStore : PurchaseStore {
    void Initialize(std::vector<PurchaseCatalogueEntry>, std::function<void(bool)> done) override
    {
        mainThread->Post([done] { done(true); });
    }
    const std::vector<PurchaseProduct>& Products() const override { return products; }
    void Purchase(const std::string&, std::function<void(const PurchaseResult&)>) override {}
    bool VerifyReceipt(const PurchaseReceipt&) const override { return false; }
    void SetPurchaseListener(std::function<void(const PurchaseResult&)>) override {}
    void ConfirmPurchase(const PurchaseReceipt&) override {}
    bool IsDeferred(const std::string&) const override { return false; }
    MainThreadQueue* mainThread = nullptr;
    std::vector<PurchaseProduct> products;
};

struct VipRun : testing::Test {
    VipRun()
    {
        store.mainThread = &game->mainThread();
        ManagerPlayerData& players = game->CreateGameObject("ManagerPlayerData").AddComponent<ManagerPlayerData>();
        players.profilePlayerInfo->playerPersistentData = &record;
        GameObject& clockObject = game->CreateGameObject("TimeManager");
        utility = &clockObject.AddComponent<InternetTimeUtility>();
        clock = &clockObject.AddComponent<TimeManagerImpl>();
        clock->internetTimeUtiliy = utility;
        auto vip = std::make_shared<IAPSubscription>(StoreItem::vip_subscription, ProductType::Subscription, "a", "i", "$9");
        vip->dailySoftCurrency = 500;
        vip->dailyHardCurrency = 20;
        inApps.inApps = {vip};
        inApps.Initialize(nullptr);
        game.frames(3);
    }
    ~VipRun() override
    {
        if (ManagerPlayerData* players = ManagerPlayerData::instance()) players->profilePlayerInfo->playerPersistentData = nullptr;
    }
    // The reward check of a fresh main-menu visit with internet time `now` and the last grant `last`.
    void Visit(const DateTime& last, const DateTime& now)
    {
        inApps.persistentData.lastDateTime.emplace().SetDateTime(last);
        utility->timeFromInternet = now;
        clock->SetCurrentDateTime(now);
        GameObject& object = game->CreateGameObject("ShowInitialPanels");
        object.AddComponent<ShowInitialPanels>().CheckVipReward();
    }

    PlayerInfo_DAO record;
    EmptyStore store;
    GameHarness game{GameHostParts{.purchases = &store}};
    InAppsManager& inApps = game->CreateGameObject("InAppsManager").AddComponent<InAppsManager>();
    InternetTimeUtility* utility = nullptr;
    TimeManagerImpl* clock = nullptr;
};
}  // namespace

// Due when the day of the year is smaller, or the year is: yesterday and last year's 31 December are due, today
// is not; a grant moves the date to today.
TEST_F(VipRun, TheDailyGrantIsDueOncePerCalendarDay)
{
    struct Case {
        DateTime last;
        DateTime now;
        bool due;
    };
    const Case cases[] = {
        {DateTime(2026, 6, 9, 23, 0, 0), DateTime(2026, 6, 10, 8, 0, 0), true},
        {DateTime(2026, 6, 10, 0, 5, 0), DateTime(2026, 6, 10, 23, 0, 0), false},
        {DateTime(2025, 12, 31, 22, 0, 0), DateTime(2026, 1, 1, 1, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now.Year() << " day " << c.now.DayOfYear());
        const int soft = record.totalSoftCurrency();
        const int hard = record.totalHardCurrency();
        Visit(c.last, c.now);
        EXPECT_EQ(record.totalSoftCurrency() - soft, c.due ? 500 : 0);
        EXPECT_EQ(record.totalHardCurrency() - hard, c.due ? 20 : 0);
        EXPECT_EQ(inApps.persistentData.lastDateTime->dateTime.DayOfYear(), (c.due ? c.now : c.last).DayOfYear());
    }
}

// A catalogue without the VIP entry grants nothing and goes on.
TEST_F(VipRun, WithoutTheVipEntryNothingIsGranted)
{
    inApps.inApps.clear();
    Visit(DateTime(2026, 6, 9), DateTime(2026, 6, 10));
    EXPECT_EQ(record.totalSoftCurrency(), 0);
    EXPECT_EQ(record.totalHardCurrency(), 0);
}

// The remote configuration starts players on car_002 while the build's own default is car_001, whose unlock
// distance the player has not driven: car_001 is taken back only when its conditions alone had made it the
// player's; bought, it stays owned and selected.
TEST(FirstPanelsStartingCar, TheDefaultCarIsTakenBackOnlyWhenItsConditionsHadMadeItThePlayers)
{
    struct Case {
        CarInfo_DAO::UnlockReason reason;
        bool keeps;
    };
    const Case cases[] = {{CarInfo_DAO::UnlockReason::currency, true},
                          {CarInfo_DAO::UnlockReason::conditions_completed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        TempFolder folder;
        ProfileRun run(folder.path(), {FirstCarRow("car_002"),
                                       {.car_id = "car_001", .is_active = true, .garage_order = 2, .meters = 5000,
                                        .unlock_1 = "meters"}});
        run.config->localData = GarageConfiguration({FirstCarRow("car_001")}, run.save.harness->log());
        run.Start();
        run.record().SetSelectedCar(CarID::car_001);
        run.carRecord(CarID::car_001).SetOwned(true);
        run.carRecord(CarID::car_001).unlockReason = c.reason;
        run.carRecord(CarID::car_002).SetOwned(true);
        run.save.harness->CreateGameObject("ShowInitialPanels").AddComponent<ShowInitialPanels>().ShowInitialPanel();
        run.save.harness.seconds(1.2);
        EXPECT_EQ(run.carRecord(CarID::car_001).owned(), c.keeps);
        EXPECT_EQ(run.record().selectedCar(), c.keeps ? CarID::car_001 : CarID::car_002);
    }
}
