/*
 * Turns the state changes of the remote-configuration fetch into analytics events and records
 * which A/B test is in use. The status handler picks the event for each new state; where a set of
 * values has come into use it first calls ConfigureABStatusAfterFetch, which reads code and
 * variant through one shared search over the set's objects.
 */
#include "reporting/analytics/ABTestsAnalitics.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "frame/RemoteConfig.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/engine.h"

namespace {
bool ABTestsSameIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first value of the set in use that is not `fallback`; a field that holds no text is logged and skipped.
std::string ABTestsFirstNotDefault(std::string ABTest_Variant::*field, std::string_view fallback)
{
    const RemoteConfig* config = RemoteConfig::instance();
    // Before any configuration is in place the default is the answer, so callers get a usable text
    // at any time.
    if (!config || !config->inGameData) return std::string(fallback);
    for (const ABTest_Variant* variant : config->inGameData->Variants()) {
        // The member pointer chooses the field, so code and variant are found by the same rules.
        const std::string& value = variant->*field;
        if (value.empty()) {
            if (Engine* engine = GameHost::TryEngine()) engine->log().Error("Something went wrong...");
            continue;
        }
        // If the fallback were "none", the values "", "None" and "B" would give "B": the first is
        // logged and skipped, the second equals the fallback apart from case.
        if (!ABTestsSameIgnoringCase(value, fallback)) return value;
    }
    return std::string(fallback);
}
}  // namespace

void ABTestsAnalitics::OnEnable()
{
    // Removing first keeps one subscription when OnEnable runs again, so no event is sent twice.
    FirebaseRemoteConfig::StatusChanged.Remove(this, &ABTestsAnalitics::OnFireBaseRemoteConfigStatusChanged);
    FirebaseRemoteConfig::StatusChanged.Add(this, &ABTestsAnalitics::OnFireBaseRemoteConfigStatusChanged);
}

void ABTestsAnalitics::OnDisable()
{
    FirebaseRemoteConfig::StatusChanged.Remove(this, &ABTestsAnalitics::OnFireBaseRemoteConfigStatusChanged);
}

void ABTestsAnalitics::OnFireBaseRemoteConfigStatusChanged(FirebaseRemoteConfig::InnerState,
                                                          FirebaseRemoteConfig::InnerState newState)
{
    using State = FirebaseRemoteConfig::InnerState;
    switch (newState) {
    case State::Fetching: FireFetching(); return;
    case State::HandledFetched: {
        // The user property and crash keys are set before the status event goes out.
        ConfigureABStatusAfterFetch();
        const RemoteConfig* config = RemoteConfig::instance();
        // With no configuration object the source reads as None, and then neither success event is
        // sent.
        const RemoteConfig::FinalData data = config ? config->finalData : RemoteConfig::FinalData::None;
        if (data == RemoteConfig::FinalData::Local) FireFetchStatusUpdated("success_local");
        if (data == RemoteConfig::FinalData::RemoteOrCache) FireFetchStatusUpdated("success_remote_or_cache");
        return;
    }
    case State::PendingFetch: FireFetchStatusUpdated("pending"); return;
    case State::FailedToFetch:
    case State::FailedToFetchThrottled: FireFetchStatusUpdated("failure"); return;
    // Unlike the failures above, a time-out also refreshes the A/B information, and does so before
    // its event.
    case State::FetchTiemout:
        ConfigureABStatusAfterFetch();
        FireFetchStatusUpdated("timeout");
        return;
    default: return;
    }
}

void ABTestsAnalitics::FireFetching()
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::rc_start_new_fetch, {});
}

void ABTestsAnalitics::FireFetchStatusUpdated(const std::string& status)
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::rc_fetch_status_updated, {{"status", status}});
}

void ABTestsAnalitics::ConfigureABStatusAfterFetch()
{
    const std::string code = GetABTestCode();
    // The two searches are independent, so code and variant may come from different objects. If
    // the first holds code "x" with the default variant and the second holds "y" and "b", the
    // property reads "x_b".
    const std::string variant = GetABTestVariant();
    ManagerAnalytics::SetUserPropertiesPlatforms(ManagerAnalytics::UserProperty::ab_test_delivered_info,
                                                 code + "_" + variant, true);
    ManagerErrors::SetCustomKey("ab_test_code", code);
    ManagerErrors::SetCustomKey("ab_test_variant", variant);
}

std::string ABTestsAnalitics::GetABTestCode()
{
    return ABTestsFirstNotDefault(&ABTest_Variant::ab_test_code, ABTest_Variant::DEFAULT_AB_CODE);
}

std::string ABTestsAnalitics::GetABTestVariant()
{
    return ABTestsFirstNotDefault(&ABTest_Variant::ab_test_variant, ABTest_Variant::DEFAULT_AB_VARIANT);
}
