// platform/push.h: push messages for the game. A message has the sender's id, an optional notification (title
// and body) and text data pairs; the client also hands over the device's registration token. Listeners are
// added and removed on the main thread and hear everything on it. A message or token that arrives while no one
// listens waits for the first listener, so what came before the game started reaches it during start-up.
#pragma once

#include <cstddef>
#include <functional>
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

// The local stand-in's inbox: the messages of "push_messages.json" in `dataFolder` (an array of
// {"sender_id", "notification": {"title", "body"}, "data": {key: text}}), handed to `push` and the file removed.
// Each notification part is also logged as "Notification: " + title. An unreadable file is logged and removed.
void DeliverPushInbox(const std::string& dataFolder, PushMessaging& push, Logger& log);
