#include "AnalyticsSender.h"

#include "frame/ManagerAnalytics.h"

void AnalyticsSender::OnAfterLateUpdate() { ManagerAnalytics::SendQueuedEvents(); }
