/*
 * Draws the player's control-group membership from the remote ratio, at once if the configuration
 * is already read, otherwise when its event arrives.
 */
#include "reporting/analytics/ControlGroupAnalytics.h"

#include "frame/GameHost.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeDataInfo.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/engine.h"

ControlGroupAnalytics::~ControlGroupAnalytics()
{
    RemoteConfig::RemoteConfigReaded.Remove(this, &ControlGroupAnalytics::OnRemoteConfigReaded);
}

void ControlGroupAnalytics::OnEnable()
{
    const RemoteConfig* config = RemoteConfig::instance();
    if (config && config->isRemoteConfigReaded) {
        OnRemoteConfigReaded();
        return;
    }
    RemoteConfig::RemoteConfigReaded.Add(this, &ControlGroupAnalytics::OnRemoteConfigReaded);
}

void ControlGroupAnalytics::OnRemoteConfigReaded()
{
    // Runs that are neither first nor upgrading leave before the draw, so the stored membership
    // isn't overwritten.
    if (!TimeDataInfo::firstSession && !TimeDataInfo::upgradingSession()) return;
    const RemoteConfig* config = RemoteConfig::instance();
    Engine* engine = GameHost::TryEngine();
    if (!config || !config->inGameData || !engine) return;
    const float draw = engine->random().value();
    // With a ratio of 0.2, a draw of 0.15 joins the group and a draw of 0.35 stays out.
    TimeDataInfo::SetControlGroup(config->inGameData->remoteParams.control_group_ratio_2 >= draw);
}
