#include "frame/remote_config/FetchedValuesReader.h"

#include "platform/log.h"
#include "platform/remote_config.h"

namespace {
constexpr const char* kParseFailure1 = "Cannot 1 Parse RemoteConfig_ ";
constexpr const char* kParseFailure2 = "Cannot 2 Parse RemoteConfig_ ";

// An empty text is an empty list, so that an empty local list comes back empty through the defaults.
std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    for (std::size_t start = 0;;) {
        const std::size_t cut = text.find(separator, start);
        parts.emplace_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return parts;
        start = cut + separator.size();
    }
}

class ValuesReader {
public:
    ValuesReader(const RemoteConfigService& source, RemoteData& set, Logger& logger)
        : service(source), data(set), log(logger)
    {
    }

    template <class T, class Build>
    void Object(std::string_view key, T& target, Build&& build)
    {
        const RemoteConfigValue value = service.GetValue(key);
        RemoteObjectRead<T> read = ReadDataObject<T>(key, value.AsString(), std::forward<Build>(build));
        if (!read.ok()) {
            for (RemoteReadProblem& problem : read.problems) Fail(2, std::move(problem));
            return;   // the local object stays
        }
        target = std::move(read.value);
    }
    template <class T>
    void Object(std::string_view key, T& target)
    {
        Object(key, target, [](T&) { return RemoteBuildResult::Ok(); });
    }

    template <class T, class Convert>
    void Single(std::string_view key, T& target, Convert&& convert)
    {
        const RemoteConfigValue value = service.GetValue(key);
        std::string error;
        if (std::optional<T> converted = convert(value, error)) target = std::move(*converted);
        else Fail(2, {std::string(key), std::move(error)});
    }

    bool Version(int stage)
    {
        const RemoteConfigRead<std::int64_t> version = service.GetValue("remote_config_version").AsInt64();
        if (!version.value) {
            Fail(stage, {"remote_config_version", version.error});
            return false;
        }
        data.remoteParams.remote_config_version = static_cast<std::int32_t>(*version.value);
        return true;
    }

    std::vector<FetchedValuesRead::Problem> problems;

private:
    void Fail(int stage, RemoteReadProblem problem)
    {
        log.Error((stage == 1 ? kParseFailure1 : kParseFailure2) + problem.key + ": " + problem.error);
        problems.push_back({stage, std::move(problem)});
    }

    const RemoteConfigService& service;
    RemoteData& data;
    Logger& log;
};

std::optional<float> AsFloat(const RemoteConfigValue& value, std::string& error)
{
    const RemoteConfigRead<double> read = value.AsDouble();
    error = read.error;
    return read.value ? std::optional<float>(static_cast<float>(*read.value)) : std::nullopt;
}

std::optional<bool> AsBool(const RemoteConfigValue& value, std::string& error)
{
    const RemoteConfigRead<bool> read = value.AsBool();
    error = read.error;
    return read.value;
}

std::optional<std::string> AsText(const RemoteConfigValue& value, std::string&)
{
    return value.AsString();
}

auto ListAt(std::string_view separator)
{
    return [separator](const RemoteConfigValue& value, std::string&) {
        return std::optional<std::vector<std::string>>(Split(value.AsString(), separator));
    };
}
}  // namespace

FetchedValuesRead ReadFetchedValues(const RemoteConfigService& service, std::shared_ptr<RemoteData> freshLocal, Logger& log)
{
    RemoteData& d = *freshLocal;
    ValuesReader read(service, d, log);
    if (!read.Version(1)) read.Version(2);

    read.Object("mainmenu_scroll", d.mainmenu_scroll, [](ABTest_MainmenuScroll& o) {
        o.Initialize();
        return RemoteBuildResult::Ok();
    });
    read.Object("abtest_hud_icon_present", d.abtest_hud_icon_present);
    read.Object("abtest_cig_placements", d.abtest_cig_placements);
    read.Object("abtest_garage_config_2", d.abtest_garage_config, [&log](ABTest_garage_config& o) {
        o.Initialize(log);
        return RemoteBuildResult::Ok();
    });
    read.Object("abtest_car_bundles", d.abtest_car_bundles);
    read.Object("abtest_cig_multiplier_2", d.abtest_cig_multiplier);
    read.Object("abtest_missions_economy", d.abtest_missions_economy);
    read.Object("abtest_ftue_missions_delivery", d.abtest_ftue_missions_delivery);
    read.Object("abtest_cig_respawn", d.abtest_cig_respawn);
    read.Object("abtest_physics", d.abtest_physics);
    read.Object("abtest_ads_control", d.abtest_ads_control, [](ABTest_Ads_control& o) { return o.String_to_Enum(); });
    read.Object("abtest_cameras", d.abtest_cameras);
    read.Object("abtest_popups", d.abtest_popups, [](ABTest_popups& o) { return o.Initialize(); });
    read.Object("abtest_retention_rewards", d.abtest_retention_rewards,
                [](ABTest_retention_rewards& o) { return o.Initialize(); });
    read.Object("abtest_daily_reward", d.abtest_daily_reward, [&log](ABTest_daily_reward& o) { return o.Initialize(log); });
    read.Object("abtest_starter_pack_2", d.abtest_starter_pack);
    read.Object("abtest_subscription_2", d.abtest_subscription);
    read.Object("abtest_inapps_2", d.abtest_inapps,
                [&d](ABTest_inapps& o) { return o.Initialize(d.abtest_starter_pack, d.abtest_subscription); });
    read.Object("abtest_store", d.abtest_store);
    read.Object("abtest_challenges", d.abtest_challenges, [&log](ABTest_challenges& o) {
        o.Initialize(log);
        return RemoteBuildResult::Ok();
    });
    read.Object("abtest_multiplayer", d.abtest_multiplayer);

    ABTest_RemoteParams& p = d.remoteParams;
    read.Single("currency_reward", p.currency_reward, AsFloat);
    read.Single("time_servers", p.time_servers, ListAt(","));
    read.Single("subscription_enabled", p.subscription_enabled, AsBool);
    read.Single("amplitude_countries", p.amplitude_countries, ListAt("//"));
    read.Single("developer_devices", p.developer_devices, ListAt("//"));
    read.Single("cloud_enabled", p.cloud_enabled, AsBool);
    read.Single("password_escarabajo", p.password_escarabajo, AsText);
    read.Single("ftue_controls_night", p.ftue_controls_night, AsBool);
    read.Single("ftue_controls_wait_time", p.ftue_controls_wait_time, AsFloat);
    read.Single("in_beta", p.in_beta, AsBool);
    read.Single("essentials_events", p.essential_Events, ListAt(","));
    read.Single("prueba_error", p.temp_hud_icon_present, AsBool);
    read.Single("control_group_ratio_2", p.control_group_ratio_2, AsFloat);
    return {std::move(freshLocal), std::move(read.problems)};
}
