// platform/desktop_notifications.h: push notifications shown by the desktop while the game's window lacks focus.
// The desktop's side is a sink: the session bus's notification service in the game, an in-memory one in tests.
// Without a session bus the game says so once and the client logs each notification instead.
#pragma once

#include <functional>
#include <memory>
#include <string>

class Logger;
struct PushNotification;

class DesktopNotificationSink {
public:
    virtual ~DesktopNotificationSink() = default;
    // Reaches the desktop's notification service: empty when it is there, else why it is not.
    virtual std::string Connect() = 0;
    virtual bool Send(const PushNotification& notification) = 0;
};

// The session bus's notification service, under the game's name.
std::unique_ptr<DesktopNotificationSink> MakeSessionBusNotificationSink(std::string applicationName);

class DesktopNotifications {
public:
    DesktopNotifications(Logger& log, std::function<bool()> windowFocused, std::unique_ptr<DesktopNotificationSink> sink);

    // The push client's display: true when the desktop showed it. A focused window shows nothing here; the sink
    // is reached at the first notification that needs it, and one that is not there is never tried again.
    bool Show(const PushNotification& notification);

private:
    enum class Reach { Untried, Connected, Unavailable };

    Logger& log;
    std::function<bool()> windowFocused;
    std::unique_ptr<DesktopNotificationSink> sink;
    Reach reach = Reach::Untried;
};
