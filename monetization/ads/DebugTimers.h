// The ad configuration panel: which interstitial, banner and rewarded placements the remote configuration
// delivers, the remote currency reward, the internet-time servers and the promotional popups' time left. It
// changes nothing in the game.
#pragma once

#include "monetization/ads/AdDebugPanel.h"
#include "platform/ui_text.h"

class DebugTimers : public AdDebugPanel {
public:
    Ref<Text> lb_intersitial_in_game_start;
    Ref<Text> lb_banner_activation;
    Ref<Text> lb_intersitial_in_garage;
    Ref<Text> lb_intersitial_challenge_fail_retry;
    Ref<Text> lb_intersitial_challenge_start;
    Ref<Text> lb_intersitial_challenge_end;
    Ref<Text> lb_intersitial_pause;
    Ref<Text> lb_intersitial_in_gameCountdown;
    Ref<Text> lb_max_videos_per_hour;
    Ref<Text> lb_r_home;
    Ref<Text> lb_curency_reward;
    Ref<Text> lb_time_servers;
    Ref<Text> lb_popups_timer;
    // Labels the panel's template gives a text that stays.
    Ref<Text> lb_version;
    Ref<Text> lb_intersitial_amplitude;
    Ref<Text> lb_intersitial_first_timer;
    Ref<Text> lb_intersitial_generic_timer;
    Ref<Text> lb_intersitial_post_reward_timer;
    Ref<Text> lb_intersitial_pause_times;
    Ref<Text> lb_intersitial_ingame_start_timer;
    Ref<Text> lb_intersitial_ingame_countdown_timer;
    Ref<Text> lb_intersitial_fail_number;
    Ref<Text> lb_video_reward_cooldown;

protected:
    void Refresh() override;
};
