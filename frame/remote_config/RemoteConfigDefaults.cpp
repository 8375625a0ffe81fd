#include "frame/remote_config/RemoteConfigDefaults.h"

#include <charconv>

#include "frame/remote_config/RemoteData.h"
#include "platform/json.h"

namespace {
std::string Join(const std::vector<std::string>& items, std::string_view separator)
{
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += separator;
        joined += items[i];
    }
    return joined;
}

std::string NumberText(float value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::string BoolText(bool value)
{
    return value ? "true" : "false";
}
}  // namespace

std::map<std::string, std::string, std::less<>> BuildRemoteDefaults(const RemoteData& local)
{
    const ABTest_RemoteParams& p = local.remoteParams;
    ABTest_physics physics;   // the default A/B code and variant, whatever the local object carries
    physics.physics = local.abtest_physics.physics;
    return {
        {"remote_config_version", std::to_string(p.remote_config_version)},
        {"mainmenu_scroll", ToJson(local.mainmenu_scroll)},
        {"abtest_hud_icon_present", ToJson(local.abtest_hud_icon_present)},
        {"abtest_garage_config_2", ToJson(local.abtest_garage_config)},
        {"abtest_car_bundles", ToJson(local.abtest_car_bundles)},
        {"abtest_cig_placements", ToJson(local.abtest_cig_placements)},
        {"abtest_cig_multiplier_2", ToJson(local.abtest_cig_multiplier)},
        {"abtest_missions_economy", ToJson(local.abtest_missions_economy)},
        {"abtest_ftue_missions_delivery", ToJson(local.abtest_ftue_missions_delivery)},
        {"abtest_cig_respawn", ToJson(local.abtest_cig_respawn)},
        {"abtest_physics", ToJson(physics)},
        {"abtest_ads_control", ToJson(local.abtest_ads_control)},
        {"abtest_cameras", ToJson(local.abtest_cameras)},
        {"abtest_popups", ToJson(local.abtest_popups)},
        {"currency_reward", NumberText(p.currency_reward)},
        {"time_servers", Join(p.time_servers, ",")},
        {"subscription_enabled", BoolText(p.subscription_enabled)},
        {"amplitude_countries", Join(p.amplitude_countries, "//")},
        {"developer_devices", Join(p.developer_devices, "//")},
        {"cloud_enabled", BoolText(p.cloud_enabled)},
        {"password_escarabajo", p.password_escarabajo},
        {"ftue_controls_night", BoolText(p.ftue_controls_night)},
        {"ftue_controls_wait_time", NumberText(p.ftue_controls_wait_time)},
        {"in_beta", BoolText(p.in_beta)},
        {"essentials_events", Join(p.essential_Events, ",")},
        {"essentials_events_ga", Join(p.essential_Events_GA, ",")},
        {"control_group_ratio_2", NumberText(p.control_group_ratio_2)},
        {"abtest_retention_rewards", ToJson(local.abtest_retention_rewards)},
        {"abtest_daily_reward", ToJson(local.abtest_daily_reward)},
        {"abtest_starter_pack_2", ToJson(local.abtest_starter_pack)},
        {"abtest_subscription_2", ToJson(local.abtest_subscription)},
        {"abtest_inapps_2", ToJson(local.abtest_inapps)},
        {"abtest_challenges", ToJson(local.abtest_challenges)},
        {"abtest_store", ToJson(local.abtest_store)},
        {"abtest_multiplayer", ToJson(local.abtest_multiplayer)},
    };
}
