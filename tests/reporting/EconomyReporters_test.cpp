// The economy reporters: currency earned and spent and items acquired, store tabs shown, and megaskin packs
// whose start and failure are reported once per run with the frame times sampled while they downloaded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "customization/apply/ManagerCustomization.h"
#include "customization/workshop/UIWorkshopNew.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "monetization/store/UIStore.h"
#include "reporting/analytics/MSBundleAnalytics.h"
#include "reporting/analytics/StoreAnalytics.h"
#include "reporting/analytics/VirtualCurrencyAnalitics.h"
#include "world/quality/FPSMeasurement.h"

namespace {
using EconomyEvent = ManagerAnalytics::EventType;
using Customization::CurrencyType;
using Customization::CustomizationItem;
using Customization::PaintFinish;

// Copies the queue and then empties it, so each call returns just what was queued since the last
// one. Calling it twice in a row gives an empty second result.
std::vector<ManagerAnalytics::QueuedEvent> EconomyTake()
{
    std::vector<ManagerAnalytics::QueuedEvent> events(ManagerAnalytics::queuedEvents.begin(),
                                                      ManagerAnalytics::queuedEvents.end());
    ManagerAnalytics::queuedEvents.clear();
    return events;
}

// A library with one car, whose last field "ms_car_003" is the pack name the bundle reporter has
// to trace back to car_003. Any other pack name, such as "ms_unknown", belongs to no car here.
PrefabLibraryManager EconomyLibrary()
{
    PrefabLibraryManager library;
    library.carLibrary.objects = {{CarID::car_003, {"Car_003_Drive"}, {"Car_003"}, "ms_car_003"}};
    return library;
}
}  // namespace

// Each source reaches the reporter through its own static event, so no game screens are needed.
// Enum values must be reported under their member names, which makes renaming a member a change to
// the reported data.
TEST(VirtualCurrencyAnalitics, CurrencyAndAcquiredItemsAreReportedWithTheirSourcesByName)
{
    GameHarness game;
    VirtualCurrencyAnalitics reporter;
    reporter.OnEnable();
    PlayerInfo::CurrencyEarned.Raise(250, PlayerInfo::CurrencyInputSource::daily_reward, "torvane_currency");
    PlayerInfo::CurrencySpent.Raise(PlayerInfo::CurrencySpentArgs{40, PlayerInfo::CurrenyOutputSource::skin, "sk_2", "hard_currency"});
    CarInfo_DAO::CarReadyToUnlockChanged.Raise(CarID::car_003, CarInfo_DAO::UnlockReason::bundle, true);
    // The same event is raised with the flag false, which must be ignored: five raises give four
    // events.
    CarInfo_DAO::CarReadyToUnlockChanged.Raise(CarID::car_003, CarInfo_DAO::UnlockReason::bundle, false);
    UIWorkshopNew::PurchaseDone.Raise(
        Customization::PurchaseItem{CarID::car_003, 30, PaintFinish::none, CurrencyType::hard_currency, CustomizationItem::neon, "n1"});
    const std::vector<ManagerAnalytics::QueuedEvent> events = EconomyTake();
    ASSERT_EQ(events.size(), 4u) << "a car becoming not ready fires nothing";
    EXPECT_EQ(events[0].type, EconomyEvent::earn_virtual_currency);
    EXPECT_EQ(events[0].parameters, (AnalyticsProperties{{"currency_input_source", AnalyticsValue::EnumMember("daily_reward")},
                                                         {"value", 250},
                                                         {"virtual_currency_name", "torvane_currency"}}));
    EXPECT_EQ(events[1].type, EconomyEvent::spend_virtual_currency);
    EXPECT_EQ(events[1].parameters, (AnalyticsProperties{{"item_name", AnalyticsValue::EnumMember("skin")},
                                                         {"item_id", "sk_2"},
                                                         {"value", 40},
                                                         {"virtual_currency_name", "hard_currency"}}));
    EXPECT_EQ(events[2].type, EconomyEvent::new_item_acquired);
    // A car has no item id of its own, so the placeholder goes in its place, and the acquisition
    // method is the name of the unlock reason.
    EXPECT_EQ(events[2].parameters, (AnalyticsProperties{{"car_id", "car_003"},
                                                         {"item_name", AnalyticsValue::EnumMember("car")},
                                                         {"item_id", "ZAVRENTI_NONE"},
                                                         {"acquisition_method", "bundle"}}));
    // For a purchase the acquisition method is the name of the currency paid with. The expected
    // item id is computed with the customization manager's own helper, so this checks that the
    // reporter uses that helper and not what the id looks like.
    EXPECT_EQ(events[3].parameters,
              (AnalyticsProperties{{"car_id", "car_003"},
                                   {"item_name", AnalyticsValue::EnumMember("neon")},
                                   {"item_id", Customization::ManagerCustomization::GetAnalyticItemID(
                                                   CarID::car_003, PaintFinish::none, CustomizationItem::neon, "n1")},
                                   {"acquisition_method", "hard_currency"}}));

    // 99 matches no purchase kind, so it can't be translated by name into an output source. The
    // reporter must fall back to "none" and log the mismatch, but still send the event.
    UIWorkshopNew::PurchaseDone.Raise(Customization::PurchaseItem{CarID::car_003, 30, PaintFinish::none, CurrencyType::currency,
                                                                  static_cast<CustomizationItem>(99), "x"});
    const std::vector<ManagerAnalytics::QueuedEvent> unknown = EconomyTake();
    ASSERT_EQ(unknown.size(), 1u) << "a kind without a namesake is still reported";
    EXPECT_EQ(unknown[0].parameters.at("item_name"), AnalyticsValue::EnumMember("none"));
    EXPECT_TRUE(game->log().Contains("Error Parsing Enums: PlayerInfo.CurrenyOutputSource <-> ManagerCustomization.PurchaseItem"));

    // Switching off must detach the listeners, as the events are static and outlive the reporter.
    // A listener left behind would be called on a destroyed object.
    reporter.OnDisable();
    PlayerInfo::CurrencyEarned.Raise(5, PlayerInfo::CurrencyInputSource::cig, "torvane_currency");
    EXPECT_TRUE(EconomyTake().empty());
}

TEST(StoreAnalytics, AShownTabIsReportedWithItsPlacementWhileOn)
{
    GameHarness game;
    StoreAnalytics reporter;
    reporter.OnEnable();
    // The second call checks that enabling twice attaches one listener. With two, the single raise
    // below would queue two events.
    reporter.OnEnable();
    UIStore::AnalyticsNewShopTabShown.Raise(UIStore::ShopTabTypes::offer_packs, UIStore::Placement::top_bar_garage);
    const std::vector<ManagerAnalytics::QueuedEvent> events = EconomyTake();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EconomyEvent::new_shop_tab_shown);
    EXPECT_EQ(events[0].parameters, (AnalyticsProperties{{"tab_id", AnalyticsValue::EnumMember("offer_packs")},
                                                         {"placement", AnalyticsValue::EnumMember("top_bar_garage")}}));
    reporter.OnDisable();
    UIStore::AnalyticsNewShopTabShown.Raise(UIStore::ShopTabTypes::free, UIStore::Placement::undefined);
    EXPECT_TRUE(EconomyTake().empty());
}

TEST(MSBundleAnalytics, StartAndFailureOnceCompletionEveryTimeWithTheSampledFrameTimes)
{
    GameHarness game;
    // The library comes from a function registered for the whole process, so it must be in place
    // before the reporter looks up a car and must be withdrawn at the end of the test.
    PrefabLibraryManager::RegisterResource(EconomyLibrary);
    game.Spawn<FPSMeasurement>();
    auto& loader = game.Spawn<ManagerMegaskinsLoader>();
    MSBundleAnalytics reporter;
    reporter.OnEnable();
    // The loader keeps its last download time in seconds. The reporter sends whole milliseconds,
    // so 1.5 becomes 1500 below.
    DeliveryLoader::lastSilentDownloadTime = 1.5f;

    ManagerMegaskinsLoader::OnMSBundleStartDelivery.Raise("ms_unknown");
    loader.OnMSBundleReady.Raise("ms_unknown");
    EXPECT_TRUE(EconomyTake().empty()) << "a pack of no car is ignored";

    ManagerMegaskinsLoader::OnMSBundleStartDelivery.Raise("ms_car_003");
    ManagerMegaskinsLoader::OnMSBundleStartDelivery.Raise("ms_car_003");
    // Three frames of 0.02 s each are the whole sample, so their mean is 0.02 s, or 20000
    // microseconds.
    game.frames(3, 0.02f);
    loader.OnMSBundleReady.Raise("ms_car_003");
    loader.OnMSBundleReady.Raise("ms_car_003");
    loader.OnMSBundleError.Raise("ms_car_003");
    loader.OnMSBundleError.Raise("ms_car_003");
    const std::vector<ManagerAnalytics::QueuedEvent> events = EconomyTake();
    // Of the six raises, the second start and the second error are dropped as repeats, while both
    // completions count: one start, two completions, one error.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, EconomyEvent::megaskins_delivery_start);
    EXPECT_EQ(events[0].parameters.at("car_id_noconversion"), AnalyticsValue::EnumMember("car_003"));
    EXPECT_EQ(events[1].type, EconomyEvent::megaskins_delivery_complete);
    EXPECT_EQ(events[1].parameters.at("delivery_time"), AnalyticsValue(1500));
    EXPECT_EQ(events[1].parameters.at("tpf_delivering_avr"), AnalyticsValue(20000)) << "sampled since the first start";
    EXPECT_EQ(events[2].type, EconomyEvent::megaskins_delivery_complete);
    // The first completion ends the sampling and uses up its result. The second one leaves the
    // frame-time keys out instead of sending old figures or zeros.
    EXPECT_EQ(events[2].parameters.Find("tpf_delivering_avr"), nullptr) << "the sampling was closed by the first";
    EXPECT_EQ(events[3].type, EconomyEvent::megaskins_delivery_error);
    EXPECT_EQ(events[3].parameters.Find("delivery_time"), nullptr);

    // With no download running for this car, the data is still filled in: -1 marks an unknown time
    // and the placeholder an unknown status, so a reader must not treat the time as a duration.
    AnalyticsProperties delivery;
    MSBundleAnalytics::GetDeliveryData(CarID::car_003, delivery);
    EXPECT_EQ(delivery, (AnalyticsProperties{{"delivery_time", -1.0f}, {"delivery_bundle_status", "ZAVRENTI_NONE"}}))
        << "the loader is not downloading this car's pack";
    reporter.OnDisable();
    // Passing null withdraws the registration, so that tests run later in the same process don't
    // inherit this one-car library.
    PrefabLibraryManager::RegisterResource(nullptr);
}

// Converting NaN or an infinity to int is undefined in C++, so such figures have to be caught
// before the cast. The last two cases cover NaN and infinities of both signs.
TEST(MSBundleAnalytics, FrameTimesGoInRoundedMicrosecondsAndAFigureThatIsNotFiniteAsZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        MSBundleAnalytics::FrameTimes times;
        int avr, dev, max;
    };
    // Rounding, not cutting off: 0.0166667 s is 16666.7 microseconds and must become 16667, where
    // truncation would give 16666.
    const Case cases[] = {{{0.0166667f, 0.0025f, 0.040f}, 16667, 2500, 40000},
                          {{0.016f, nan, 0.016f}, 16000, 0, 16000},   // one sampled frame has no deviation
                          {{inf, 0.0f, -inf}, 0, 0, 0}};
    for (const Case& c : cases) {
        // A fresh set for each case, so the full comparison also shows that exactly these three
        // keys are written.
        AnalyticsProperties keys;
        MSBundleAnalytics::AddFrameTimeKeys(c.times, keys);
        EXPECT_EQ(keys, (AnalyticsProperties{{"tpf_delivering_avr", c.avr}, {"tpf_delivering_dev", c.dev},
                                             {"tpf_delivering_max", c.max}}))
            << c.avr;
    }
}
