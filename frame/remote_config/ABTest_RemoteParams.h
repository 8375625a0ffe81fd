// The single values of the configuration (local text "remote_params"). The service holds them as one key per
// field rather than as one object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/remote_config/ABTest_Variant.h"

class ABTest_RemoteParams : public ABTest_Variant {
public:
    std::int32_t remote_config_version = 0;
    bool subscription_enabled = false;
    float currency_reward = 0.0f;
    std::vector<std::string> time_servers;
    std::vector<std::string> amplitude_countries;
    std::vector<std::string> developer_devices;
    bool cloud_enabled = false;
    // The developer-mode password as a salted hash (platform/password_hash.h), never the password itself:
    // the value travels in the local defaults, the fetched set and the service's template. Empty in a default
    // build, so the developer overlay cannot be opened.
    std::string password_escarabajo;
    bool in_beta = false;
    std::vector<std::string> essential_Events;
    std::vector<std::string> essential_Events_GA;
    bool temp_hud_icon_present = false;
    bool ftue_controls_night = false;
    float ftue_controls_wait_time = 0.0f;
    float control_group_ratio_2 = 0.0f;
    std::string physics;

    // The one check of the developer-mode password: hashes what the player typed and compares in constant
    // time. An empty input, an empty or malformed configured value never matches.
    bool MatchesDeveloperPassword(std::string_view typed) const;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("remote_config_version", remote_config_version);
        v("subscription_enabled", subscription_enabled);
        v("currency_reward", currency_reward);
        v("time_servers", time_servers);
        v("amplitude_countries", amplitude_countries);
        v("developer_devices", developer_devices);
        v("cloud_enabled", cloud_enabled);
        v("password_escarabajo", password_escarabajo);
        v("in_beta", in_beta);
        v("essential_Events", essential_Events);
        v("essential_Events_GA", essential_Events_GA);
        v("temp_hud_icon_present", temp_hud_icon_present);
        v("ftue_controls_night", ftue_controls_night);
        v("ftue_controls_wait_time", ftue_controls_wait_time);
        v("control_group_ratio_2", control_group_ratio_2);
        v("physics", physics);
    }
};
