// The whole remote configuration: one data object per configuration key. Two complete sets of this shape
// exist at run time, the local defaults and the set in use. Built records inside the objects (car configs,
// challenges, products, rewards, popup rules) are shared by copies, as every reader of a set sees the same
// records.
#pragma once

#include <memory>
#include <vector>

#include "frame/remote_config/ABTest_Ads_control.h"
#include "frame/remote_config/ABTest_CarBundles.h"
#include "frame/remote_config/ABTest_HUD_icon_present.h"
#include "frame/remote_config/ABTest_MainmenuScroll.h"
#include "frame/remote_config/ABTest_Missions_Economy.h"
#include "frame/remote_config/ABTest_RemoteParams.h"
#include "frame/remote_config/ABTest_cameras.h"
#include "frame/remote_config/ABTest_car_inventory.h"
#include "frame/remote_config/ABTest_challenges.h"
#include "frame/remote_config/ABTest_cig_multiplier.h"
#include "frame/remote_config/ABTest_cig_placements.h"
#include "frame/remote_config/ABTest_cig_respawn.h"
#include "frame/remote_config/ABTest_daily_reward.h"
#include "frame/remote_config/ABTest_ftue_missions_delivery.h"
#include "frame/remote_config/ABTest_game_modes.h"
#include "frame/remote_config/ABTest_garage_config.h"
#include "frame/remote_config/ABTest_inapps.h"
#include "frame/remote_config/ABTest_multiplayer.h"
#include "frame/remote_config/ABTest_physics.h"
#include "frame/remote_config/ABTest_popups.h"
#include "frame/remote_config/ABTest_retention_rewards.h"
#include "frame/remote_config/ABTest_shop_order.h"
#include "frame/remote_config/ABTest_starter_pack.h"
#include "frame/remote_config/ABTest_store.h"
#include "frame/remote_config/ABTest_subscription.h"
#include "frame/remote_config/ABTest_toasts.h"

class RemoteData {
public:
    RemoteData() = default;
    RemoteData(ABTest_RemoteParams remoteParams, ABTest_MainmenuScroll mainmenu_scroll,
               ABTest_HUD_icon_present abtest_hud_icon_present, ABTest_cig_placements abtest_cig_placements,
               ABTest_cig_multiplier abtest_cig_multiplier, ABTest_Missions_Economy abtest_missions_economy,
               ABTest_ftue_missions_delivery abtest_ftue_missions_delivery, ABTest_cig_respawn abtest_cig_respawn,
               ABTest_physics abtest_physics, ABTest_Ads_control abtest_ads_control, ABTest_cameras abtest_cameras,
               ABTest_garage_config abtest_garage_config, ABTest_CarBundles abtest_car_bundles,
               ABTest_challenges abtest_challenges, ABTest_inapps abtest_inapps, ABTest_shop_order abtest_shop_order,
               ABTest_starter_pack abtest_starter_pack, ABTest_subscription abtest_subscription,
               ABTest_retention_rewards abtest_retention_rewards, ABTest_daily_reward abtest_daily_reward,
               ABTest_game_modes abtest_game_modes, ABTest_popups abtest_popups, ABTest_toasts abtest_toasts,
               ABTest_store abtest_store, ABTest_car_inventory abtest_car_inventory,
               ABTest_multiplayer abtest_multiplayer);

    // A fresh set read again from the local default texts (not a copy of this one): every fetched reading
    // starts from it, so keys that are not fetched keep their local values. Empty without a RemoteConfig.
    std::shared_ptr<RemoteData> Clone() const;

    // Every A/B-test object of the set, in the order the members are declared below.
    std::vector<const ABTest_Variant*> Variants() const;

    ABTest_RemoteParams remoteParams;
    ABTest_MainmenuScroll mainmenu_scroll;
    ABTest_HUD_icon_present abtest_hud_icon_present;
    ABTest_cig_placements abtest_cig_placements;
    ABTest_cig_multiplier abtest_cig_multiplier;
    ABTest_Missions_Economy abtest_missions_economy;
    ABTest_ftue_missions_delivery abtest_ftue_missions_delivery;
    ABTest_cig_respawn abtest_cig_respawn;
    ABTest_physics abtest_physics;
    ABTest_Ads_control abtest_ads_control;
    ABTest_cameras abtest_cameras;
    ABTest_garage_config abtest_garage_config;
    ABTest_CarBundles abtest_car_bundles;
    ABTest_challenges abtest_challenges;
    ABTest_inapps abtest_inapps;
    ABTest_shop_order abtest_shop_order;
    ABTest_starter_pack abtest_starter_pack;
    ABTest_subscription abtest_subscription;
    ABTest_retention_rewards abtest_retention_rewards;
    ABTest_daily_reward abtest_daily_reward;
    ABTest_game_modes abtest_game_modes;
    ABTest_popups abtest_popups;
    ABTest_toasts abtest_toasts;
    ABTest_store abtest_store;
    ABTest_car_inventory abtest_car_inventory;
    ABTest_multiplayer abtest_multiplayer;
};
