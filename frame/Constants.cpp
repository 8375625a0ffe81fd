/*
 * Serves the build's service keys from compile-time settings.
 */
#include "frame/Constants.h"

#include "frame/ManagerDebug.h"

const std::string& Constants::GetAmplitudeID()
{
    static const std::string test = TORVANE_ANALYTICS_TEST_KEY;
    static const std::string production = TORVANE_ANALYTICS_PRODUCTION_KEY;
    // Chosen on every call, so a change of the debug feature shows at the next call; callers
    // should not keep the reference.
    return ManagerDebug::IsDebugModuleActived(DebugFeatures::Analytics) ? test : production;
}

AnalyticsProjectKeys Constants::AmplitudeKeys()
{
    return {TORVANE_ANALYTICS_TEST_KEY, TORVANE_ANALYTICS_PRODUCTION_KEY};
}

const std::string& Constants::IpLookupApiKey()
{
    static const std::string key = TORVANE_IP_LOOKUP_API_KEY;
    return key;
}
