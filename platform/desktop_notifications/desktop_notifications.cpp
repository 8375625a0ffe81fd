/*
 * Passes a push notification to the sink when the window is unfocused, connecting on first need
 * and remembering the outcome, so that a failed connection is logged once.
 */
#include "platform/desktop_notifications.h"

#include "platform/log.h"
#include "platform/push.h"

DesktopNotifications::DesktopNotifications(Logger& logger, std::function<bool()> focused,
                                           std::unique_ptr<DesktopNotificationSink> desktop)
    : log(logger), windowFocused(std::move(focused)), sink(std::move(desktop))
{
}

bool DesktopNotifications::Show(const PushNotification& notification)
{
    if (windowFocused()) return false;
    if (reach == Reach::Untried) {
        const std::string whyNot = sink->Connect();
        reach = whyNot.empty() ? Reach::Connected : Reach::Unavailable;
        if (!whyNot.empty()) log.Warning("Desktop notifications are off for this run: " + whyNot, "Push");
    }
    // The short circuit keeps Send away from a sink whose Connect failed.
    return reach == Reach::Connected && sink->Send(notification);
}
