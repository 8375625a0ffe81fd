// Build steps and lookups of the ads, game-mode, popup and online-play data objects.
#include <gtest/gtest.h>

#include "QuietLog.h"
#include "frame/remote_config/ABTest_Ads_control.h"
#include "frame/remote_config/ABTest_game_modes.h"
#include "frame/remote_config/ABTest_multiplayer.h"
#include "frame/remote_config/ABTest_popups.h"
#include "frame/remote_config/RemoteObjectRead.h"
#include "monetization/store/PopupBehaviour.h"

namespace {
// Reads the text as a T and moves the value out even when reading reported problems, because
// EXPECT_TRUE records the failure without stopping the test. The empty check guards problems[0],
// which may only be read when there is a problem to show.
template <class T>
T Parsed(const std::string& text)
{
    RemoteObjectRead<T> read = ReadDataObject<T>("test", text);
    EXPECT_TRUE(read.ok()) << (read.problems.empty() ? "" : read.problems[0].error);
    return std::move(read.value);
}
}  // namespace

// The part before the last underscore names the mode, and the three rows that build show that its
// letter case does not matter: "free", "TRAFFIC" and "multiPlayer" all find their mode.
TEST(GameModes, ButtonNamesAreCutAtTheLastUnderscore)
{
    struct Case { const char* button; bool builds; GameMode mode; };
    const Case cases[] = {
        {"free_button", true, GameMode::Free},
        {"TRAFFIC_btn", true, GameMode::Traffic},
        {"multiPlayer_x", true, GameMode::Multiplayer},
        {"check_point_button", false, GameMode::None},   // "check_point" is no mode
        {"checkpoint", false, GameMode::None},           // no underscore to cut at
        {"racing_button", false, GameMode::None},
    };
    for (const Case& c : cases) {
        // The button name is spliced into an otherwise fixed row, so the name alone decides
        // whether the build succeeds.
        ABTest_game_modes modes = Parsed<ABTest_game_modes>(std::string(R"({"game_modes_order": [{"game_mode_button": ")") +
                                                            c.button + R"(", "order": 2, "kilometers_to_unlock": 5}]})");
        const RemoteBuildResult built = modes.Initialize();
        EXPECT_EQ(built.ok(), c.builds) << c.button;
        // A failed build has no position or unlock distance worth asking for.
        if (!c.builds) continue;
        EXPECT_EQ(modes.GetGameModePosition(c.mode), 2) << c.button;
        EXPECT_EQ(modes.GetGameModeMetersToUnlock(c.mode), 5) << "copied as it stands, not multiplied by 1000";
        // A successful Initialize empties the parsed rows, so later lookups have to come from what
        // it built.
        EXPECT_TRUE(modes.game_modes_order.empty());
    }
}

// String_to_Enum has to run before the lookups, which ask by enum and not by name. Of the two
// i_pause rows the first is enabled and the second is not, and the lookup answers true.
TEST(AdsControl, PlacementsAreNamedAndTheFirstEntryDecides)
{
    ABTest_Ads_control ads = Parsed<ABTest_Ads_control>(R"({"ads_control": {"ad_placement_delivered": [
        {"placement": "i_pause", "enabled": true}, {"placement": "i_pause", "enabled": false},
        {"placement": "r_video_chain", "enabled": false}]}})");
    ASSERT_TRUE(ads.String_to_Enum().ok());
    EXPECT_TRUE(ads.GetPlacementDelivered(Network_Analytic_Placement::i_pause));
    EXPECT_FALSE(ads.GetPlacementDelivered(Network_Analytic_Placement::r_video_chain));
    EXPECT_FALSE(ads.GetPlacementDelivered(Network_Analytic_Placement::i_garage)) << "not listed: off";

    // The name differs from i_pause only in its capital letter and still fails the conversion;
    // unlike the mode names, placement names are matched by exact case.
    ABTest_Ads_control unknown = Parsed<ABTest_Ads_control>(
        R"({"ads_control": {"ad_placement_delivered": [{"placement": "I_pause", "enabled": true}]}})");
    EXPECT_FALSE(unknown.String_to_Enum().ok());
}

TEST(Popups, RowsBecomeRulesWithTheirScreensInOrder)
{
    ABTest_popups popups = Parsed<ABTest_popups>(R"({"popups": [
        {"pop_up_id": "starter_pack", "first_timer": 60, "first_pop_up_session_timer": 120, "timer_between_pop_ups": 300,
         "priority": 1, "sessions": 2, "times_per_session": 1, "garage": true, "car_claimed": true, "main_menu": true}]})");
    ASSERT_TRUE(popups.Initialize().ok());
    // This is an ASSERT because the next line indexes the first element.
    ASSERT_EQ(popups.popupBehaviours.size(), 1u);
    const PopupBehaviour& rule = *popups.popupBehaviours[0];
    EXPECT_EQ(rule.popupType, ABTest_popups::PopupType::starter_pack);
    // The three timers carry different values, so a mix-up would show: timer_between_pop_ups (300)
    // becomes regularTimer, first_timer (60) firstTimer and first_pop_up_session_timer (120)
    // firstSessionTimer.
    EXPECT_EQ(rule.regularTimer, 300.0f);
    EXPECT_EQ(rule.firstTimer, 60.0f);
    EXPECT_EQ(rule.firstSessionTimer, 120.0f);
    using P = ABTest_popups::Placements;
    // The row lists garage, car_claimed, main_menu, yet the rule holds main_menu first. The order
    // of the screens is therefore fixed by the build and not by the order of keys in the JSON.
    EXPECT_EQ(rule.availableScreens, (std::vector<P>{P::main_menu, P::garage, P::car_claimed}));
    EXPECT_EQ(rule.timesShowed, 0);
    EXPECT_TRUE(popups.popups.empty());

    // An id that names no popup type makes the build fail.
    ABTest_popups unknown = Parsed<ABTest_popups>(R"({"popups": [{"pop_up_id": "subscription"}]})");
    EXPECT_FALSE(unknown.Initialize().ok());
}

TEST(Multiplayer, CountriesAdmittedByTheSetInUse)
{
    QuietLog log;
    ABTest_multiplayer inUse = Parsed<ABTest_multiplayer>(
        R"({"multiplayer": {"multiplayer_enabled": true, "meters_to_unlock": 5000, "countries_list": "ES//DE"}})");
    struct Case { std::optional<std::string> country; bool admitted; };
    // "ES//DE" is a list split at the double slash. Codes match by exact case, so "es" is refused,
    // and neither an empty nor an absent country is admitted.
    const Case cases[] = {{"ES", true}, {"DE", true}, {"es", false}, {"FR", false}, {"", false}, {std::nullopt, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ABTest_multiplayer::IsMultiplayerAvailable(inUse, c.country, log), c.admitted) << c.country.value_or("(none)");

    ABTest_multiplayer everywhere = inUse;
    // "any_country" may stand anywhere in the list and admits a country that is not named, here
    // JP. It does not admit an absent country, which is refused and logged.
    everywhere.multiplayer.countries_list = "FR//any_country";
    EXPECT_TRUE(ABTest_multiplayer::IsAvailableCountry(everywhere, "JP", log));
    EXPECT_FALSE(ABTest_multiplayer::IsAvailableCountry(everywhere, std::nullopt, log));
    EXPECT_TRUE(log.Contains("[ABTest_multiplayer] Country null"));
    // With the list still admitting every named country, the switch alone turns the answer to
    // false.
    everywhere.multiplayer.multiplayer_enabled = false;
    EXPECT_FALSE(ABTest_multiplayer::IsMultiplayerAvailable(everywhere, "JP", log));

    // Without the countries_list key the lookup refuses ES and logs the missing list, rather than
    // treating it as open to everyone.
    const ABTest_multiplayer noList = Parsed<ABTest_multiplayer>(R"({"multiplayer": {"multiplayer_enabled": true}})");
    EXPECT_FALSE(ABTest_multiplayer::IsAvailableCountry(noList, "ES", log));
    EXPECT_TRUE(log.Contains("[ABTest_multiplayer] Countries null"));
}

TEST(DataObjects, AbsentKeysKeepTheVariantDefaultsAndWrongTypesAreListedPerKey)
{
    // An empty object is valid input: each key keeps its default and no problem is reported.
    const RemoteObjectRead<ABTest_popups> plain = ReadDataObject<ABTest_popups>("abtest_popups", "{}");
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.value.ab_test_code, "no_ab_test_code");
    EXPECT_EQ(plain.value.ab_test_variant, "no_ab_test_variant");
    EXPECT_TRUE(plain.value.popups.empty());

    const RemoteObjectRead<ABTest_multiplayer> wrong = ReadDataObject<ABTest_multiplayer>(
        "abtest_multiplayer", R"({"ab_test_code": "mp_7", "multiplayer": {"meters_to_unlock": "far"}})");
    // One wrong field gives one problem. Its key is the name passed to ReadDataObject, while the
    // path of the field stands in the error text; ab_test_code beside it is still read.
    ASSERT_EQ(wrong.problems.size(), 1u);
    EXPECT_EQ(wrong.problems[0].key, "abtest_multiplayer");
    EXPECT_NE(wrong.problems[0].error.find("multiplayer.meters_to_unlock"), std::string::npos) << wrong.problems[0].error;
    EXPECT_EQ(wrong.value.ab_test_code, "mp_7");

    // Empty text, a root that is an array and JSON that breaks off are failures of the whole
    // object, unlike the empty object above.
    for (const char* text : {"", "[1]", "{\"multiplayer\": "}) {
        const RemoteObjectRead<ABTest_multiplayer> broken = ReadDataObject<ABTest_multiplayer>("k", text);
        EXPECT_FALSE(broken.ok()) << text;
    }
}
