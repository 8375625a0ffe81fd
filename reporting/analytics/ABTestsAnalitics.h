// The remote-configuration reporter: "rc_start_new_fetch" when a fetch starts and "rc_fetch_status_updated" with
// how it ended; after a handled fetch or a time-out the A/B test in use goes to the user property
// ab_test_delivered_info (code "_" variant, sent at once) and to the crash reporter's keys.
#pragma once

#include <string>

#include "frame/FirebaseRemoteConfig.h"
#include "reporting/analytics/AnalyticsExtension.h"

class ABTestsAnalitics : public AnalyticsExtension {
public:
    ~ABTestsAnalitics() override { OnDisable(); }
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override;

    void OnFireBaseRemoteConfigStatusChanged(FirebaseRemoteConfig::InnerState oldState,
                                             FirebaseRemoteConfig::InnerState newState);
    void FireFetching();
    void FireFetchStatusUpdated(const std::string& status);
    void ConfigureABStatusAfterFetch();
    // The first A/B-test object of the set in use, in declaration order, whose code (or variant) is not the
    // default, ignoring case; the default when there is none. A field without a value is logged and skipped.
    static std::string GetABTestCode();
    static std::string GetABTestVariant();
};
