/*
 * Implements the set as a plain holder of data objects: it can be assembled from ready-made parts,
 * asked for a fresh replacement, or walked as a list of variants. The replacement comes through
 * RemoteConfig::instance() rather than from the members here. The variant list points into the
 * members and so depends on their lifetime. A new data object has to be added by hand to the list
 * here and to the key table, or those paths will miss it.
 */
#include "frame/remote_config/RemoteData.h"

#include <utility>

#include "frame/RemoteConfig.h"

// Parameters are taken by value and moved into the members, so a caller may pass temporaries or
// keep its own objects. Members are initialised in the order the class declares them, whatever the
// order written here, so keep the two alike.
RemoteData::RemoteData(ABTest_RemoteParams remoteParams_, ABTest_MainmenuScroll mainmenu_scroll_,
                       ABTest_HUD_icon_present abtest_hud_icon_present_, ABTest_cig_placements abtest_cig_placements_,
                       ABTest_cig_multiplier abtest_cig_multiplier_, ABTest_Missions_Economy abtest_missions_economy_,
                       ABTest_ftue_missions_delivery abtest_ftue_missions_delivery_,
                       ABTest_cig_respawn abtest_cig_respawn_, ABTest_physics abtest_physics_,
                       ABTest_Ads_control abtest_ads_control_, ABTest_cameras abtest_cameras_,
                       ABTest_garage_config abtest_garage_config_, ABTest_CarBundles abtest_car_bundles_,
                       ABTest_challenges abtest_challenges_, ABTest_inapps abtest_inapps_,
                       ABTest_shop_order abtest_shop_order_, ABTest_starter_pack abtest_starter_pack_,
                       ABTest_subscription abtest_subscription_, ABTest_retention_rewards abtest_retention_rewards_,
                       ABTest_daily_reward abtest_daily_reward_, ABTest_game_modes abtest_game_modes_,
                       ABTest_popups abtest_popups_, ABTest_toasts abtest_toasts_, ABTest_store abtest_store_,
                       ABTest_car_inventory abtest_car_inventory_, ABTest_multiplayer abtest_multiplayer_)
    : remoteParams(std::move(remoteParams_)),
      mainmenu_scroll(std::move(mainmenu_scroll_)),
      abtest_hud_icon_present(std::move(abtest_hud_icon_present_)),
      abtest_cig_placements(std::move(abtest_cig_placements_)),
      abtest_cig_multiplier(std::move(abtest_cig_multiplier_)),
      abtest_missions_economy(std::move(abtest_missions_economy_)),
      abtest_ftue_missions_delivery(std::move(abtest_ftue_missions_delivery_)),
      abtest_cig_respawn(std::move(abtest_cig_respawn_)),
      abtest_physics(std::move(abtest_physics_)),
      abtest_ads_control(std::move(abtest_ads_control_)),
      abtest_cameras(std::move(abtest_cameras_)),
      abtest_garage_config(std::move(abtest_garage_config_)),
      abtest_car_bundles(std::move(abtest_car_bundles_)),
      abtest_challenges(std::move(abtest_challenges_)),
      abtest_inapps(std::move(abtest_inapps_)),
      abtest_shop_order(std::move(abtest_shop_order_)),
      abtest_starter_pack(std::move(abtest_starter_pack_)),
      abtest_subscription(std::move(abtest_subscription_)),
      abtest_retention_rewards(std::move(abtest_retention_rewards_)),
      abtest_daily_reward(std::move(abtest_daily_reward_)),
      abtest_game_modes(std::move(abtest_game_modes_)),
      abtest_popups(std::move(abtest_popups_)),
      abtest_toasts(std::move(abtest_toasts_)),
      abtest_store(std::move(abtest_store_)),
      abtest_car_inventory(std::move(abtest_car_inventory_)),
      abtest_multiplayer(std::move(abtest_multiplayer_))
{
}

// Uses no member of this set, so changes made to it are not carried over. Without a RemoteConfig
// instance the result is a default-constructed set rather than null.
std::shared_ptr<RemoteData> RemoteData::Clone() const
{
    RemoteConfig* config = RemoteConfig::instance();
    return config ? config->ReadLocalDefaults() : std::make_shared<RemoteData>();
}

// The pointers are borrowed and stay valid only while this set lives. Assigning a new value to a
// member, as ReadObject does, leaves its address unchanged, so a list taken earlier then shows the
// new value.
std::vector<const ABTest_Variant*> RemoteData::Variants() const
{
    return {&remoteParams,           &mainmenu_scroll,          &abtest_hud_icon_present,
            &abtest_cig_placements,  &abtest_cig_multiplier,    &abtest_missions_economy,
            &abtest_ftue_missions_delivery, &abtest_cig_respawn, &abtest_physics,
            &abtest_ads_control,     &abtest_cameras,           &abtest_garage_config,
            &abtest_car_bundles,     &abtest_challenges,        &abtest_inapps,
            &abtest_shop_order,      &abtest_starter_pack,      &abtest_subscription,
            &abtest_retention_rewards, &abtest_daily_reward,    &abtest_game_modes,
            &abtest_popups,          &abtest_toasts,            &abtest_store,
            &abtest_car_inventory,   &abtest_multiplayer};
}
