/*
 * Triggers sending of ManagerAnalytics's queue; no state is kept here.
 */
#include "AnalyticsSender.h"

#include "frame/analytics/ManagerAnalytics.h"

void AnalyticsSender::OnAfterLateUpdate() { ManagerAnalytics::SendQueuedEvents(); }
