// platform/push.h: push messages for the game. A message has the sender's id, an optional notification (title
// and body) and text data pairs; the client also hands over the device's registration token. Listeners are
// added and removed on the main thread and hear everything on it. A message or token that arrives while no one
// listens waits for the first listener, so what came before the game started reaches it during start-up.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/event.h"

struct PushNotification {
    std::string title;
    std::string body;
};

struct PushMessage {
    std::string senderId;
    std::optional<PushNotification> notification;
    std::vector<std::pair<std::string, std::string>> data;
};

// The sender id of the local online-services app: the game's own sender unless its settings name another.
inline constexpr const char* kDefaultPushSenderId = "torvane-services";

class PushMessaging {
public:
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const PushMessage& message)>;

    void AddTokenListener(EventKey key, TokenListener listener);
    void RemoveTokenListener(const EventKey& key);
    void AddMessageListener(EventKey key, MessageListener listener);
    void RemoveMessageListener(const EventKey& key);

    // From the client's transport, on the main thread.
    void DeliverToken(std::string token);
    void DeliverMessage(PushMessage message);

    std::size_t WaitingMessages() const { return waitingMessages.size(); }

private:
    void Flush();

    std::vector<std::pair<EventKey, TokenListener>> tokenListeners;
    std::vector<std::pair<EventKey, MessageListener>> messageListeners;
    std::optional<std::string> waitingToken;
    std::vector<PushMessage> waitingMessages;
};

class Logger;
class MainThreadQueue;

struct PushClientSettings {
    std::string servicesUrl;   // "http://host:port"; empty: no push
    std::string dataFolder;    // where the registration token is kept ("push_token.txt"); empty: nowhere
    double pollSeconds = 25.0; // how long the service holds a poll open
};

// The services app's push messages: the device registers once (POST /push/register; the token kept in the data
// folder for the next runs, and handed to the listeners), then long-polls GET /push/poll one poll after another
// on a worker thread of its own, which never holds the game's requests. Each message goes to `push` on the main
// thread; its notification part goes to the notification display, or (none, or one that cannot show it) is
// logged as "Notification: " + title. A failed registration or poll is tried again 5 s later; a token the
// service no longer knows registers again.
class PushClient {
public:
    // Shows a notification outside the game (the desktop's); false when it could not.
    using NotificationDisplay = std::function<bool(const PushNotification& notification)>;

    PushClient(MainThreadQueue& mainThread, Logger& log, PushMessaging& push, PushClientSettings settings);
    ~PushClient();   // stops the worker, a poll under way included
    PushClient(const PushClient&) = delete;
    PushClient& operator=(const PushClient&) = delete;

    void Start();   // nothing without a services address
    void SetNotificationDisplay(NotificationDisplay display);

private:
    struct Worker;
    std::string TokenPath() const;
    std::string StoredToken() const;
    void KeepToken(const std::string& token);   // from the worker
    void Hand(PushMessage message);             // from the worker

    MainThreadQueue& main;
    Logger& log;
    PushMessaging& push;
    PushClientSettings settings;
    NotificationDisplay notificationDisplay;
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
    std::unique_ptr<Worker> worker;
};
