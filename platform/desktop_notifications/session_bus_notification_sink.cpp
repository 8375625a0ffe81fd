// The desktop's notification service over the session bus. glib's headers stay in this file alone (it is kept
// out of the unity batches), so their macros reach no other source.
#include <gio/gio.h>
#include <libnotify/notify.h>

#include "platform/desktop_notifications.h"
#include "platform/push.h"

namespace {
class SessionBusNotificationSink final : public DesktopNotificationSink {
public:
    // The name is kept because notify_init needs it later, in Connect.
    explicit SessionBusNotificationSink(std::string name) : applicationName(std::move(name)) {}
    ~SessionBusNotificationSink() override
    {
        // Pairs with a successful notify_init; a sink that never connected has nothing to shut
        // down.
        if (initialised) notify_uninit();
    }

    std::string Connect() override
    {
        GError* error = nullptr;
        // Asks for the bus directly first, so that a missing one is reported with glib's own
        // reason.
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (!bus) {
            // Copies the message into the string before the error that owns it is freed.
            const std::string why = "no session bus (" + std::string(error ? error->message : "unknown") + ")";
            if (error) g_error_free(error);
            return why;
        }
        // The connection only proved that the bus is there, so its reference is given back at
        // once.
        g_object_unref(bus);
        initialised = notify_init(applicationName.c_str());
        return initialised ? std::string() : "the notification service did not start";
    }

    bool Send(const PushNotification& notification) override
    {
        NotifyNotification* shown = notify_notification_new(notification.title.c_str(), notification.body.c_str(), nullptr);
        GError* error = nullptr;
        const bool ok = notify_notification_show(shown, &error);
        // The caller learns of a failure through the result alone; the error text is dropped.
        if (error) g_error_free(error);
        g_object_unref(shown);
        return ok;
    }

private:
    std::string applicationName;
    bool initialised = false;
};
}  // namespace

std::unique_ptr<DesktopNotificationSink> MakeSessionBusNotificationSink(std::string applicationName)
{
    return std::make_unique<SessionBusNotificationSink>(std::move(applicationName));
}
