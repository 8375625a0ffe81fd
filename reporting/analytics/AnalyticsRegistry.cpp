/*
 * Builds one object of each concrete reporter class and hands them all to the caller through the
 * base type; nothing is initialized or enabled here.
 */
#include "reporting/analytics/AnalyticsRegistry.h"

#include "reporting/analytics/ABTestsAnalitics.h"
#include "reporting/analytics/AdsAnalitics.h"
#include "reporting/analytics/CIGAnalytics.h"
#include "reporting/analytics/ControlGroupAnalytics.h"
#include "reporting/analytics/MSBundleAnalytics.h"
#include "reporting/analytics/MultiplayerAnalytics.h"
#include "reporting/analytics/StoreAnalytics.h"
#include "reporting/analytics/UIBehaviourAnalytics.h"
#include "reporting/analytics/VirtualCurrencyAnalitics.h"

std::vector<std::unique_ptr<AnalyticsExtension>> CreateAnalyticsExtensions()
{
    // The push order is the order in which the caller finds the reporters. They are pushed one by
    // one because a unique_ptr can't be copied out of an initializer list. A new reporter needs
    // its header above and a line here.
    std::vector<std::unique_ptr<AnalyticsExtension>> extensions;
    extensions.push_back(std::make_unique<ABTestsAnalitics>());
    extensions.push_back(std::make_unique<MultiplayerAnalytics>());
    extensions.push_back(std::make_unique<AdsAnalitics>());
    extensions.push_back(std::make_unique<CIGAnalytics>());
    extensions.push_back(std::make_unique<VirtualCurrencyAnalitics>());
    extensions.push_back(std::make_unique<ControlGroupAnalytics>());
    extensions.push_back(std::make_unique<MSBundleAnalytics>());
    extensions.push_back(std::make_unique<StoreAnalytics>());
    extensions.push_back(std::make_unique<UIBehaviourAnalytics>());
    return extensions;
}
