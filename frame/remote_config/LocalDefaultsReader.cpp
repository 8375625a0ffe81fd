#include "frame/remote_config/LocalDefaultsReader.h"

#include "platform/log.h"

namespace {
class Reader {
public:
    Reader(const std::map<std::string, std::string, std::less<>>& texts, Logger& logger) : jsons(texts), log(logger) {}

    template <class T, class Build>
    void Read(std::string_view name, T& target, Build&& build)
    {
        const auto text = jsons.find(name);
        if (text == jsons.end()) {
            Problem({std::string(name), "the build carries no such text"});
            return;
        }
        RemoteObjectRead<T> read = ReadDataObject<T>(name, text->second, std::forward<Build>(build));
        target = std::move(read.value);
        for (RemoteReadProblem& problem : read.problems) Problem(std::move(problem));
    }
    template <class T>
    void Read(std::string_view name, T& target)
    {
        Read(name, target, [](T&) { return RemoteBuildResult::Ok(); });
    }

    std::vector<RemoteReadProblem> problems;

private:
    void Problem(RemoteReadProblem problem)
    {
        log.Error("RemoteConfig: local default text " + problem.key + ": " + problem.error);
        problems.push_back(std::move(problem));
    }
    const std::map<std::string, std::string, std::less<>>& jsons;
    Logger& log;
};
}  // namespace

LocalDefaultsRead ReadLocalDefaults(const std::map<std::string, std::string, std::less<>>& jsons, Logger& log)
{
    auto data = std::make_shared<RemoteData>();
    RemoteData& d = *data;
    Reader reader(jsons, log);
    reader.Read("remote_params", d.remoteParams);
    reader.Read("mainmenu_scroll", d.mainmenu_scroll, [](ABTest_MainmenuScroll& o) {
        o.Initialize();
        return RemoteBuildResult::Ok();
    });
    reader.Read("abtest_hud_icon_present", d.abtest_hud_icon_present);
    reader.Read("abtest_cig_placements", d.abtest_cig_placements);
    reader.Read("abtest_cig_multiplier", d.abtest_cig_multiplier);
    reader.Read("abtest_missions_economy", d.abtest_missions_economy);
    reader.Read("abtest_ftue_missions_delivery", d.abtest_ftue_missions_delivery);
    reader.Read("abtest_cig_respawn", d.abtest_cig_respawn);
    reader.Read("abtest_physics", d.abtest_physics);
    reader.Read("abtest_ads_control", d.abtest_ads_control, [](ABTest_Ads_control& o) { return o.String_to_Enum(); });
    reader.Read("abtest_cameras", d.abtest_cameras);
    reader.Read("abtest_garage_config", d.abtest_garage_config, [&log](ABTest_garage_config& o) {
        o.Initialize(log);
        return RemoteBuildResult::Ok();
    });
    reader.Read("abtest_car_bundles", d.abtest_car_bundles);
    reader.Read("abtest_challenges", d.abtest_challenges, [&log](ABTest_challenges& o) {
        o.Initialize(log);
        return RemoteBuildResult::Ok();
    });
    reader.Read("abtest_starter_pack", d.abtest_starter_pack);
    reader.Read("abtest_subscription", d.abtest_subscription);
    reader.Read("abtest_inapps", d.abtest_inapps,
                [&d](ABTest_inapps& o) { return o.Initialize(d.abtest_starter_pack, d.abtest_subscription); });
    reader.Read("exp_shop_order", d.abtest_shop_order, [](ABTest_shop_order& o) { return o.Initialize(); });
    reader.Read("abtest_retention_rewards", d.abtest_retention_rewards,
                [](ABTest_retention_rewards& o) { return o.Initialize(); });
    reader.Read("abtest_daily_reward", d.abtest_daily_reward, [&log](ABTest_daily_reward& o) { return o.Initialize(log); });
    reader.Read("exp_game_modes_order", d.abtest_game_modes, [](ABTest_game_modes& o) { return o.Initialize(); });
    reader.Read("abtest_popups", d.abtest_popups, [](ABTest_popups& o) { return o.Initialize(); });
    reader.Read("exp_toast_timers", d.abtest_toasts);
    reader.Read("abtest_multiplayer", d.abtest_multiplayer);
    reader.Read("abtest_car_inventory", d.abtest_car_inventory);
    reader.Read("abtest_store", d.abtest_store);
    return {std::move(data), std::move(reader.problems)};
}
