/*
 * Defines the two tables that drive both reading and writing of the configuration: one row per
 * data object and one per single value. Templates turn a member pointer, and where needed a build
 * step, into plain functions stored in the rows, so callers can loop over rows without knowing the
 * types. A data object is read and built before it is assigned to the set, while a single value
 * goes straight into its field. A compile-time check guards the fetch places, which
 * FetchedRemoteDataKeys turns into the reading order.
 */
#include "frame/remote_config/RemoteDataKeys.h"

#include <algorithm>
#include <charconv>

#include "frame/remote_config/RemoteData.h"
#include "platform/remote_config.h"

namespace {
// Reading and writing one data object of a set, for the rows below.
template <auto Field>
using ObjectOf = std::remove_reference_t<decltype(std::declval<RemoteData&>().*Field)>;

// Default build step for objects whose fields are used as read; its signature matches the real
// steps so ReadObject can call either.
template <class T>
RemoteBuildResult NoBuild(T&, const RemoteData&, Logger&)
{
    return RemoteBuildResult::Ok();
}

template <auto Field, auto Build = &NoBuild<ObjectOf<Field>>>
std::vector<RemoteReadProblem> ReadObject(RemoteData& set, std::string_view key, std::string_view text, Logger& log,
                                          bool keepPartial)
{
    using T = ObjectOf<Field>;
    // The object is read and built apart from the set, so the build step sees the set as earlier
    // keys left it, and set.*Field holds its old value until the assignment below.
    RemoteObjectRead<T> read = ReadDataObject<T>(key, text, [&](T& object) { return Build(object, set, log); });
    // Local reading passes keepPartial true and takes whatever was read; fetched reading passes
    // false, so a failed object leaves the current one in place.
    if (keepPartial || read.ok()) set.*Field = std::move(read.value);
    return std::move(read.problems);
}

template <auto Field>
std::string WriteObject(const RemoteData& set)
{
    return ToJson(set.*Field);
}

// The service's physics default carries the default A/B code and variant, whatever the local object has.
std::string WritePhysics(const RemoteData& set)
{
    ABTest_physics physics;
    physics.physics = set.abtest_physics.physics;
    return ToJson(physics);
}

// Makes a row that is read from both sources. The local and remote names may differ, as with
// abtest_inapps and abtest_inapps_2, and fetchOrder must be 1 or more because 0 marks a local-only
// row.
template <auto Field, auto Build = &NoBuild<ObjectOf<Field>>>
constexpr RemoteDataKey Fetched(std::string_view localText, std::string_view remoteKey, int fetchOrder,
                                std::string (*writeDefault)(const RemoteData&) = &WriteObject<Field>)
{
    return {localText, remoteKey, fetchOrder, &ReadObject<Field, Build>, writeDefault};
}

// The empty remote key, place 0 and null writer go together: they keep the row out of
// FetchedRemoteDataKeys and out of the service's defaults.
template <auto Field, auto Build = &NoBuild<ObjectOf<Field>>>
constexpr RemoteDataKey LocalOnly(std::string_view localText)
{
    return {localText, {}, 0, &ReadObject<Field, Build>, nullptr};
}

// The build steps, each with what it needs of the set or the log.
RemoteBuildResult BuildScroll(ABTest_MainmenuScroll& o, const RemoteData&, Logger&)
{
    o.Initialize();
    return RemoteBuildResult::Ok();
}
RemoteBuildResult BuildAdsControl(ABTest_Ads_control& o, const RemoteData&, Logger&) { return o.String_to_Enum(); }
RemoteBuildResult BuildGarage(ABTest_garage_config& o, const RemoteData&, Logger& log)
{
    o.Initialize(log);
    return RemoteBuildResult::Ok();
}
RemoteBuildResult BuildChallenges(ABTest_challenges& o, const RemoteData&, Logger& log)
{
    o.Initialize(log);
    return RemoteBuildResult::Ok();
}
// The catalogue is built against the starter pack and subscription already in the set, so both
// must come first in each order: they precede it in the table, and their places 16 and 17 precede
// its 18.
RemoteBuildResult BuildInapps(ABTest_inapps& o, const RemoteData& set, Logger&)
{
    return o.Initialize(set.abtest_starter_pack, set.abtest_subscription);
}
RemoteBuildResult BuildShopOrder(ABTest_shop_order& o, const RemoteData&, Logger&) { return o.Initialize(); }
RemoteBuildResult BuildRetention(ABTest_retention_rewards& o, const RemoteData&, Logger&) { return o.Initialize(); }
RemoteBuildResult BuildDaily(ABTest_daily_reward& o, const RemoteData&, Logger& log) { return o.Initialize(log); }
RemoteBuildResult BuildGameModes(ABTest_game_modes& o, const RemoteData&, Logger&) { return o.Initialize(); }
RemoteBuildResult BuildPopups(ABTest_popups& o, const RemoteData&, Logger&) { return o.Initialize(); }
}  // namespace

// remote_params has no key of its own at the service: its fields are the single values further below.
constexpr std::array<RemoteDataKey, 26> kRemoteDataKeys = {
    LocalOnly<&RemoteData::remoteParams>("remote_params"),
    Fetched<&RemoteData::mainmenu_scroll, &BuildScroll>("mainmenu_scroll", "mainmenu_scroll", 1),
    Fetched<&RemoteData::abtest_hud_icon_present>("abtest_hud_icon_present", "abtest_hud_icon_present", 2),
    Fetched<&RemoteData::abtest_cig_placements>("abtest_cig_placements", "abtest_cig_placements", 3),
    Fetched<&RemoteData::abtest_cig_multiplier>("abtest_cig_multiplier", "abtest_cig_multiplier_2", 6),
    Fetched<&RemoteData::abtest_missions_economy>("abtest_missions_economy", "abtest_missions_economy", 7),
    Fetched<&RemoteData::abtest_ftue_missions_delivery>("abtest_ftue_missions_delivery",
                                                        "abtest_ftue_missions_delivery", 8),
    Fetched<&RemoteData::abtest_cig_respawn>("abtest_cig_respawn", "abtest_cig_respawn", 9),
    Fetched<&RemoteData::abtest_physics>("abtest_physics", "abtest_physics", 10, &WritePhysics),
    Fetched<&RemoteData::abtest_ads_control, &BuildAdsControl>("abtest_ads_control", "abtest_ads_control", 11),
    Fetched<&RemoteData::abtest_cameras>("abtest_cameras", "abtest_cameras", 12),
    Fetched<&RemoteData::abtest_garage_config, &BuildGarage>("abtest_garage_config", "abtest_garage_config_2", 4),
    Fetched<&RemoteData::abtest_car_bundles>("abtest_car_bundles", "abtest_car_bundles", 5),
    Fetched<&RemoteData::abtest_challenges, &BuildChallenges>("abtest_challenges", "abtest_challenges", 20),
    Fetched<&RemoteData::abtest_starter_pack>("abtest_starter_pack", "abtest_starter_pack_2", 16),
    Fetched<&RemoteData::abtest_subscription>("abtest_subscription", "abtest_subscription_2", 17),
    Fetched<&RemoteData::abtest_inapps, &BuildInapps>("abtest_inapps", "abtest_inapps_2", 18),
    LocalOnly<&RemoteData::abtest_shop_order, &BuildShopOrder>("exp_shop_order"),
    Fetched<&RemoteData::abtest_retention_rewards, &BuildRetention>("abtest_retention_rewards",
                                                                     "abtest_retention_rewards", 14),
    Fetched<&RemoteData::abtest_daily_reward, &BuildDaily>("abtest_daily_reward", "abtest_daily_reward", 15),
    LocalOnly<&RemoteData::abtest_game_modes, &BuildGameModes>("exp_game_modes_order"),
    Fetched<&RemoteData::abtest_popups, &BuildPopups>("abtest_popups", "abtest_popups", 13),
    LocalOnly<&RemoteData::abtest_toasts>("exp_toast_timers"),
    Fetched<&RemoteData::abtest_multiplayer>("abtest_multiplayer", "abtest_multiplayer", 21),
    LocalOnly<&RemoteData::abtest_car_inventory>("abtest_car_inventory"),
    Fetched<&RemoteData::abtest_store>("abtest_store", "abtest_store", 19),
};

namespace {
// Every fetched object has a place of its own in the fetched reading, and the places run from 1 without a gap.
constexpr bool FetchOrderIsOnePlaceEach()
{
    // Remote keys are counted first; with 21 of them, places 1 to 21 must each have exactly one
    // holder, so two rows sharing place 4 fail the check there.
    int fetched = 0;
    for (const RemoteDataKey& key : kRemoteDataKeys) fetched += key.remoteKey.empty() ? 0 : 1;
    for (int place = 1; place <= fetched; ++place) {
        int holders = 0;
        for (const RemoteDataKey& key : kRemoteDataKeys) holders += key.fetchOrder == place ? 1 : 0;
        if (holders != 1) return false;
    }
    // This catches mismatches the loop above cannot see, such as a local-only row holding place 22
    // when the last fetched place is 21.
    for (const RemoteDataKey& key : kRemoteDataKeys)
        if (key.remoteKey.empty() != (key.fetchOrder == 0)) return false;
    return true;
}
static_assert(FetchOrderIsOnePlaceEach());
}  // namespace

// Returns pointers into the constant table, so they stay valid for the whole run. Sorting is
// needed because the table follows the local reading order: abtest_garage_config is the twelfth
// row but has place 4.
std::vector<const RemoteDataKey*> FetchedRemoteDataKeys()
{
    std::vector<const RemoteDataKey*> fetched;
    for (const RemoteDataKey& key : kRemoteDataKeys)
        if (key.fetchOrder > 0) fetched.push_back(&key);
    std::sort(fetched.begin(), fetched.end(),
              [](const RemoteDataKey* a, const RemoteDataKey* b) { return a->fetchOrder < b->fetchOrder; });
    return fetched;
}

namespace {
// The text forms of the single values: as the service's defaults give them and as its values are read.
std::string NumberText(float value)
{
    // to_chars ignores the locale and writes the shortest text that reads back as the same float,
    // so 0.1f becomes "0.1"; 32 characters are enough for that form.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    if (text.empty()) return parts;   // an empty local list comes back empty through the defaults
    // For "a//b" and "//", the cut at 1 yields "a", start becomes 3, and the last pass adds "b".
    // Neighbouring separators, or one at the end, yield empty parts. The separator must not be
    // empty, or start would not advance.
    for (std::size_t start = 0;;) {
        const std::size_t cut = text.find(separator, start);
        parts.emplace_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return parts;
        start = cut + separator.size();
    }
}

// Undoes Split as long as no item contains the separator; an empty list gives an empty text.
std::string Join(const std::vector<std::string>& items, std::string_view separator)
{
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += separator;
        joined += items[i];
    }
    return joined;
}

// Reads a double and narrows it to the field's float. On failure the field keeps its local value,
// and the false result with the error text lets Single list the key.
template <auto Member>
bool ReadFloat(ABTest_RemoteParams& params, const RemoteConfigValue& value, std::string& error)
{
    const RemoteConfigRead<double> read = value.AsDouble();
    error = read.error;
    if (read.value) params.*Member = static_cast<float>(*read.value);
    return read.value.has_value();
}
template <auto Member>
std::string WriteFloat(const ABTest_RemoteParams& params)
{
    return NumberText(params.*Member);
}

// Follows ReadFloat's contract: the field changes only when the read yields a bool.
template <auto Member>
bool ReadBool(ABTest_RemoteParams& params, const RemoteConfigValue& value, std::string& error)
{
    const RemoteConfigRead<bool> read = value.AsBool();
    error = read.error;
    if (read.value) params.*Member = *read.value;
    return read.value.has_value();
}
template <auto Member>
std::string WriteBool(const ABTest_RemoteParams& params)
{
    return params.*Member ? "true" : "false";
}

// Takes any text, an empty one included, so it reports no failure and leaves the error parameter
// unused.
template <auto Member>
bool ReadText(ABTest_RemoteParams& params, const RemoteConfigValue& value, std::string&)
{
    params.*Member = value.AsString();
    return true;
}
template <auto Member>
std::string WriteText(const ABTest_RemoteParams& params)
{
    return params.*Member;
}

// Named arrays with static storage are needed because a string literal cannot be a template
// argument.
constexpr char kComma[] = ",";
constexpr char kDoubleSlash[] = "//";

// Replaces the whole list rather than adding to it; an empty value clears it. A key's reader and
// writer must use the same separator, or its default would not split back into the same items.
template <auto Member, const char* Separator>
bool ReadList(ABTest_RemoteParams& params, const RemoteConfigValue& value, std::string&)
{
    params.*Member = Split(value.AsString(), Separator);
    return true;
}
template <auto Member, const char* Separator>
std::string WriteList(const ABTest_RemoteParams& params)
{
    return Join(params.*Member, Separator);
}

using P = ABTest_RemoteParams;
}  // namespace

// Each row holds the service key, its reader and its writer, and either function may be null. With
// a null reader, as for essentials_events_ga, a default is still written but the fetched reading
// skips the key; a null writer, as for prueba_error, does the reverse. remote_config_version has
// no row because ValuesReader and BuildRemoteDefaults handle it themselves.
const std::array<RemoteParamKey, 14> kRemoteParamKeys = {{
    {"currency_reward", &ReadFloat<&P::currency_reward>, &WriteFloat<&P::currency_reward>},
    {"time_servers", &ReadList<&P::time_servers, kComma>, &WriteList<&P::time_servers, kComma>},
    {"subscription_enabled", &ReadBool<&P::subscription_enabled>, &WriteBool<&P::subscription_enabled>},
    {"amplitude_countries", &ReadList<&P::amplitude_countries, kDoubleSlash>,
     &WriteList<&P::amplitude_countries, kDoubleSlash>},
    {"developer_devices", &ReadList<&P::developer_devices, kDoubleSlash>,
     &WriteList<&P::developer_devices, kDoubleSlash>},
    {"cloud_enabled", &ReadBool<&P::cloud_enabled>, &WriteBool<&P::cloud_enabled>},
    {"password_escarabajo", &ReadText<&P::password_escarabajo>, &WriteText<&P::password_escarabajo>},
    {"ftue_controls_night", &ReadBool<&P::ftue_controls_night>, &WriteBool<&P::ftue_controls_night>},
    {"ftue_controls_wait_time", &ReadFloat<&P::ftue_controls_wait_time>, &WriteFloat<&P::ftue_controls_wait_time>},
    {"in_beta", &ReadBool<&P::in_beta>, &WriteBool<&P::in_beta>},
    {"essentials_events", &ReadList<&P::essential_Events, kComma>, &WriteList<&P::essential_Events, kComma>},
    {"essentials_events_ga", nullptr, &WriteList<&P::essential_Events_GA, kComma>},   // always local
    {"prueba_error", &ReadBool<&P::temp_hud_icon_present>, nullptr},
    {"control_group_ratio_2", &ReadFloat<&P::control_group_ratio_2>, &WriteFloat<&P::control_group_ratio_2>},
}};
