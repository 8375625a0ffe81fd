// The numbers of the interstitial rules: failures and pauses between interstitials, minimum times in seconds,
// the countdown toast's design (0 the first, anything else the second) and whether ad units are merged.
#pragma once

#include <cstdint>

struct ADSC_frequency_control {
    std::int32_t i_challenge_fail_number = 0;
    std::int32_t i_first_time_minimum_elapsed_time = 0;
    std::int32_t i_minimum_elapsed_time_between_interstitial = 0;
    std::int32_t i_minimum_elapsed_time_post_rewarded = 0;
    std::int32_t i_minimum_elapsed_time_between_countdown_interstitials = 0;
    std::int32_t i_in_game_start_timer = 0;
    std::int32_t i_pause_times = 0;
    std::int32_t r_cooldown = 0;
    std::int32_t i_countdown_type = 0;
    bool merge_adUnits = false;

    template <class V>
    void Fields(V& v)
    {
        v("i_challenge_fail_number", i_challenge_fail_number);
        v("i_first_time_minimum_elapsed_time", i_first_time_minimum_elapsed_time);
        v("i_minimum_elapsed_time_between_interstitial", i_minimum_elapsed_time_between_interstitial);
        v("i_minimum_elapsed_time_post_rewarded", i_minimum_elapsed_time_post_rewarded);
        v("i_minimum_elapsed_time_between_countdown_interstitials", i_minimum_elapsed_time_between_countdown_interstitials);
        v("i_in_game_start_timer", i_in_game_start_timer);
        v("i_pause_times", i_pause_times);
        v("r_cooldown", r_cooldown);
        v("i_countdown_type", i_countdown_type);
        v("merge_adUnits", merge_adUnits);
    }
};
