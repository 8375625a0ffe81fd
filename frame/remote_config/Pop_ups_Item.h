// A raw row of the promotional popups: timers in seconds, the popup by PopupType name, its priority and
// limits, and the screens where it may open.
#pragma once

#include <cstdint>
#include <string>

struct Pop_ups_Item {
    float first_timer = 0.0f;
    float first_pop_up_session_timer = 0.0f;
    float timer_between_pop_ups = 0.0f;
    std::string pop_up_id;
    std::int32_t priority = 0;
    std::int32_t sessions = 0;
    std::int32_t times_per_session = 0;
    bool garage = false;
    bool main_menu = false;
    bool game_modes_menu = false;
    bool iap_shop = false;
    bool pause = false;
    bool challenge_ends = false;
    bool car_claimed = false;

    template <class V>
    void Fields(V& v)
    {
        v("first_timer", first_timer);
        v("first_pop_up_session_timer", first_pop_up_session_timer);
        v("timer_between_pop_ups", timer_between_pop_ups);
        v("pop_up_id", pop_up_id);
        v("priority", priority);
        v("sessions", sessions);
        v("times_per_session", times_per_session);
        v("garage", garage);
        v("main_menu", main_menu);
        v("game_modes_menu", game_modes_menu);
        v("iap_shop", iap_shop);
        v("pause", pause);
        v("challenge_ends", challenge_ends);
        v("car_claimed", car_claimed);
    }
};
