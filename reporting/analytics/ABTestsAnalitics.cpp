#include "reporting/analytics/ABTestsAnalitics.h"

#include "frame/RemoteConfig.h"
#include "frame/analytics/ManagerAnalytics.h"

void ABTestsAnalitics::OnEnable()
{
    RemoteConfig::RemoteConfigReaded.Remove(this, &ABTestsAnalitics::OnRemoteConfigReaded);
    RemoteConfig::RemoteConfigReaded.Add(this, &ABTestsAnalitics::OnRemoteConfigReaded);
}

void ABTestsAnalitics::OnDisable() { RemoteConfig::RemoteConfigReaded.Remove(this, &ABTestsAnalitics::OnRemoteConfigReaded); }

void ABTestsAnalitics::OnRemoteConfigReaded()
{
    RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData) return;
    const auto& params = config->inGameData->remoteParams;
    ManagerAnalytics::SetUserPropertiesPlatforms(ManagerAnalytics::UserProperty::ab_test_delivered_info,
                                                 params.ab_test_code + "_" + params.ab_test_variant, true);
}
