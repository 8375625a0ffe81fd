// The service's defaults built from the local set, and the reading of fetched values key by key.
#include <gtest/gtest.h>

#include <functional>

#include "ConfiguredService.h"
#include "QuietLog.h"
#include "frame/remote_config/FetchedValuesReader.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "frame/remote_config/LocalDefaultsReader.h"
#include "frame/remote_config/RemoteConfigDefaults.h"
#include "monetization/store/InAppStarterPack.h"
#include "monetization/store/PopupBehaviour.h"

namespace {
// The texts are loaded once for the suite and shared, while each local set is parsed anew, so a
// test that changes a set cannot affect another.
struct FetchedValues : ::testing::Test {
    static void SetUpTestSuite() { texts = new LocalDefaultTextsLoad(LoadLocalDefaultTexts(TORVANE_ASSETS_DIR)); }
    static void TearDownTestSuite() { delete texts; }

    std::shared_ptr<RemoteData> FreshLocal()
    {
        LocalDefaultsRead read = ReadLocalDefaults(texts->jsons, log);
        EXPECT_TRUE(read.problems.empty());
        return read.data;
    }
    std::string LocalText(const std::string& name) const { return texts->jsons.at(name); }
    FetchedValuesRead Read(ConfiguredService::Values fetched) { return ReadFrom(std::move(fetched)); }
    FetchedValuesRead ReadDefaultsOnly() { return ReadFrom(std::nullopt); }
    // Builds the service's defaults from one local set and reads the values over a second one, so
    // the two do not share an object. Without fetched values the service has only its defaults to
    // answer with. The service is gone when this returns; just the result remains.
    FetchedValuesRead ReadFrom(std::optional<ConfiguredService::Values> fetched)
    {
        ConfiguredService service(BuildRemoteDefaults(*FreshLocal()), std::move(fetched));
        return ReadFetchedValues(*service.client, FreshLocal(), log);
    }

    static inline LocalDefaultTextsLoad* texts = nullptr;
    QuietLog log;
};
}  // namespace

TEST_F(FetchedValues, TheDefaultsAloneReadBackAsTheLocalSetWithoutRows)
{
    const auto local = FreshLocal();
    const auto defaults = BuildRemoteDefaults(*local);
    EXPECT_EQ(defaults.size(), 35u);
    EXPECT_EQ(defaults.at("remote_config_version"), "12");
    // A list travels as one text joined with commas, since the service holds plain strings.
    EXPECT_EQ(defaults.at("time_servers"), "http://127.0.0.1:8787/time,http://localhost:8787/time");
    EXPECT_EQ(defaults.at("in_beta"), "false");
    EXPECT_EQ(defaults.at("abtest_physics"), R"({"ab_test_code":"no_ab_test_code","ab_test_variant":"no_ab_test_variant","physics":"default"})");
    EXPECT_EQ(defaults.count("abtest_car_inventory"), 0u) << "never fetched";

    const FetchedValuesRead read = ReadDefaultsOnly();
    // Names each failing key with its error, which a bare check for an empty list would not show.
    for (const auto& p : read.problems) ADD_FAILURE() << p.problem.key << ": " << p.problem.error;
    const RemoteData& d = *read.data;
    EXPECT_EQ(d.remoteParams.remote_config_version, local->remoteParams.remote_config_version);
    EXPECT_EQ(d.remoteParams.time_servers, local->remoteParams.time_servers);
    EXPECT_EQ(d.remoteParams.amplitude_countries, local->remoteParams.amplitude_countries);
    // Splitting an empty text can easily yield one empty entry; the list has to come back with
    // none.
    EXPECT_TRUE(d.remoteParams.developer_devices.empty()) << "an empty list comes back empty";
    EXPECT_EQ(d.remoteParams.currency_reward, local->remoteParams.currency_reward);
    EXPECT_EQ(d.remoteParams.control_group_ratio_2, local->remoteParams.control_group_ratio_2);
    // The local set has rows here, five popups for instance, so an empty list shows that the local
    // rows are not kept when the service has no value for the key.
    EXPECT_TRUE(d.abtest_challenges.Challenges.empty()) << "a key the service does not define: no rows";
    EXPECT_TRUE(d.abtest_popups.popupBehaviours.empty());
    EXPECT_EQ(d.abtest_garage_config.garageConfig.size(), local->abtest_garage_config.garageConfig.size())
        << "the garage keeps its raw rows, so its defaults carry them";
    EXPECT_EQ(d.abtest_store.soft_packs.size(), local->abtest_store.soft_packs.size());
    EXPECT_EQ(d.abtest_shop_order.storeOrder.size(), local->abtest_shop_order.storeOrder.size()) << "always local";
}

TEST_F(FetchedValues, AKeyThatCannotBeReadKeepsItsLocalValueAndTheOthersAreFetched)
{
    // The popups text breaks off in the middle of its JSON, while the other three values are
    // valid.
    const FetchedValuesRead read = Read({{"remote_config_version", "13"},
                                         {"abtest_popups", R"({"popups": [{"pop_up_id": "rate_us"}, )"},
                                         {"abtest_store", R"({"enable_soft_video": false, "soft_packs": []})"},
                                         {"currency_reward", "400"}});
    ASSERT_EQ(read.problems.size(), 1u) << "one report, for the one key";
    EXPECT_EQ(read.problems[0].stage, 2);
    EXPECT_EQ(read.problems[0].problem.key, "abtest_popups");
    EXPECT_TRUE(log.Contains("Cannot 2 Parse RemoteConfig_ abtest_popups"));
    const RemoteData& d = *read.data;
    // A broken value differs from a missing one: here the five local popups stay, whereas a key
    // without any value gives an empty list.
    EXPECT_EQ(d.abtest_popups.popupBehaviours.size(), 5u) << "the local popups";
    EXPECT_FALSE(d.abtest_store.enable_soft_video) << "read after the broken key";
    // An empty list that parses is a real value and replaces the local packs.
    EXPECT_TRUE(d.abtest_store.soft_packs.empty());
    EXPECT_EQ(d.remoteParams.currency_reward, 400.0f);
    EXPECT_EQ(d.remoteParams.remote_config_version, 13);
}

TEST_F(FetchedValues, AValueOfTheWrongTypeFallsBackForItsKeyAlone)
{
    const auto local = FreshLocal();
    using Check = std::function<bool(const RemoteData&)>;
    // The check receives the set that was read and tells whether the value under test is still the
    // local one.
    struct Case { const char* key; const char* value; Check keptLocal; };
    // The values fail at different depths: a plain flag or number, a field inside an object, a
    // name inside a row, and an array where an object belongs. In the multiplayer case the valid
    // false comes before the bad distance, and the flag must still read true, so an object is
    // taken whole or not at all.
    const Case cases[] = {
        {"in_beta", "perhaps", [&](const RemoteData& d) { return d.remoteParams.in_beta == local->remoteParams.in_beta; }},
        {"control_group_ratio_2", "a tenth",
         [&](const RemoteData& d) { return d.remoteParams.control_group_ratio_2 == local->remoteParams.control_group_ratio_2; }},
        {"abtest_multiplayer", R"({"multiplayer": {"multiplayer_enabled": false, "meters_to_unlock": "far"}})",
         [](const RemoteData& d) { return d.abtest_multiplayer.multiplayer.multiplayer_enabled; }},
        {"abtest_ads_control", R"({"ads_control": {"ad_placement_delivered": [{"placement": "i_everywhere"}]}})",
         [&](const RemoteData& d) {
             // One row was sent, so a partly applied value would show in the size.
             return d.abtest_ads_control.ads_control.ad_placement_delivered.size() ==
                    local->abtest_ads_control.ads_control.ad_placement_delivered.size();
         }},
        {"abtest_inapps_2", R"({"iap": [{"item": "gigapack", "product_type": "Consumable"}]})",
         [](const RemoteData& d) { return d.abtest_inapps.inapps().size() == 45; }},
        {"abtest_cameras", R"([true])", [&](const RemoteData& d) {
             return d.abtest_cameras.cameras.camera_effects_enabled == local->abtest_cameras.cameras.camera_effects_enabled;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The reward is sent along with each broken key to prove that the failure stays with that
        // key.
        const FetchedValuesRead read = Read({{c.key, c.value}, {"currency_reward", "999"}});
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0].problem.key, c.key);
        EXPECT_TRUE(c.keptLocal(*read.data));
        EXPECT_EQ(read.data->remoteParams.currency_reward, 999.0f) << "the other keys are still fetched";
    }
}

TEST_F(FetchedValues, TheVersionIsReadTwiceBeforeTheLocalOneStays)
{
    const FetchedValuesRead broken = Read({{"remote_config_version", "twelve"}});
    // Unlike the other keys, the version reports two failed attempts, stage 1 and then stage 2,
    // before the local 12 stays.
    ASSERT_EQ(broken.problems.size(), 2u);
    EXPECT_EQ(broken.problems[0].stage, 1);
    EXPECT_EQ(broken.problems[1].stage, 2);
    EXPECT_TRUE(log.Contains("Cannot 1 Parse RemoteConfig_ remote_config_version"));
    EXPECT_EQ(broken.data->remoteParams.remote_config_version, 12);

    // The text parses as a 64-bit number, so no problem is reported; 4294967309 less 4294967296
    // leaves 13 in the low 32 bits.
    const FetchedValuesRead wide = Read({{"remote_config_version", "4294967309"}});   // 2^32 + 13
    EXPECT_TRUE(wide.problems.empty());
    EXPECT_EQ(wide.data->remoteParams.remote_config_version, 13) << "narrowed to 32 bits";
}

TEST_F(FetchedValues, FetchedRowsAreBuiltWithTheObjectsReadBeforeThem)
{
    // The starter pack product takes its car from the starter pack object, so that object has to
    // be read before the in-app rows. The challenges are the local text sent as if fetched,
    // because the defaults alone would give no rows.
    const FetchedValuesRead read = Read({
        {"abtest_starter_pack_2", R"({"starter_pack": {"item_1_type": "car", "item_1_value": "car_015"}})"},
        {"abtest_inapps_2", R"({"iap": [{"item": "starter_pack", "product_type": "Consumable"}]})"},
        {"abtest_challenges", LocalText("abtest_challenges")},
        {"mainmenu_scroll", R"({"mainmenu_scroll": [{"item": "vip", "position": 0, "visible": true}, {"item": "news"}]})"},
    });
    ASSERT_TRUE(read.problems.empty());
    // The product row itself names no car; car_015 can only have come from the starter pack value.
    EXPECT_EQ(read.data->abtest_inapps.GetStarterPack()->carID, CarID::car_015);
    EXPECT_EQ(read.data->abtest_challenges.Challenges.size(), 12u);
    // Two rows were sent, but the second has neither position nor visible, and one row remains. It
    // is dropped without a problem being reported.
    EXPECT_EQ(read.data->mainmenu_scroll.mainmenuScroll.size(), 1u);
}
