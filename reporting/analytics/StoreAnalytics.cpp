/*
 * Forwards the store's tab-shown event to analytics as new_shop_tab_shown. The handler is a free
 * function, so the subscription is keyed by the reporter's pointer, and disabling must pass the
 * same key to find it.
 */
#include "reporting/analytics/StoreAnalytics.h"

#include "frame/analytics/ManagerAnalytics.h"
#include "monetization/store/UIStore.h"

namespace {
// The store's tab and placement, both by member name.
void StoreAnalyticsOnShopTabShown(UIStore::ShopTabTypes tab, UIStore::Placement placement)
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::new_shop_tab_shown,
                                       {{"tab_id", AnalyticsValue::EnumMember(EnumName(tab).value_or(""))},
                                        {"placement", AnalyticsValue::EnumMember(EnumName(placement).value_or(""))}});
}
}  // namespace

void StoreAnalytics::OnEnable()
{
    // Drops an earlier subscription first, so a second enable cannot report a tab twice.
    OnDisable();
    UIStore::AnalyticsNewShopTabShown.Add(EventKey::Explicit(this), StoreAnalyticsOnShopTabShown);
}

void StoreAnalytics::OnDisable()
{
    UIStore::AnalyticsNewShopTabShown.Remove(EventKey::Explicit(this));
}
