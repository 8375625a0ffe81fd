// Reading the local defaults: the 26 texts shipped with the build, each named as its data object's local text
// ("remote_params", "exp_shop_order", ...). They are read in a fixed order, each object's build step right
// after its text, so the in-app catalogue finds the starter pack and the subscription read just before it.
// The texts are part of the build and have no fallback: a missing or broken one is listed and its object
// keeps what could be read.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/remote_config/RemoteData.h"
#include "frame/remote_config/RemoteObjectRead.h"

class Logger;

inline constexpr std::array<std::string_view, 26> kLocalDefaultTextNames = {
    "remote_params", "mainmenu_scroll", "abtest_hud_icon_present", "abtest_cig_placements", "abtest_cig_multiplier",
    "abtest_missions_economy", "abtest_ftue_missions_delivery", "abtest_cig_respawn", "abtest_physics",
    "abtest_ads_control", "abtest_cameras", "abtest_garage_config", "abtest_car_bundles", "abtest_challenges",
    "abtest_starter_pack", "abtest_subscription", "abtest_inapps", "exp_shop_order", "abtest_retention_rewards",
    "abtest_daily_reward", "exp_game_modes_order", "abtest_popups", "exp_toast_timers", "abtest_multiplayer",
    "abtest_car_inventory", "abtest_store"};

struct LocalDefaultsRead {
    std::shared_ptr<RemoteData> data;
    std::vector<RemoteReadProblem> problems;   // keyed by text name
};

// `jsons` maps text name to text. Problems are also logged as errors.
LocalDefaultsRead ReadLocalDefaults(const std::map<std::string, std::string, std::less<>>& jsons, Logger& log);

