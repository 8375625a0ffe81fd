/*
 * Holds tokens and messages until a listener exists, then hands them out. Deliveries and additions
 * both store first and then call Flush, so one path serves early and late listeners alike.
 */
#include "platform/push.h"

#include <algorithm>

namespace {
template <class List>
void PushMessagingRemove(List& list, const EventKey& key)
{
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == key; }),
               list.end());
}
}  // namespace

void PushMessaging::AddTokenListener(EventKey key, TokenListener listener)
{
    tokenListeners.emplace_back(key, std::move(listener));
    Flush();
}

void PushMessaging::RemoveTokenListener(const EventKey& key) { PushMessagingRemove(tokenListeners, key); }

void PushMessaging::AddMessageListener(EventKey key, MessageListener listener)
{
    messageListeners.emplace_back(key, std::move(listener));
    Flush();
}

void PushMessaging::RemoveMessageListener(const EventKey& key) { PushMessagingRemove(messageListeners, key); }

void PushMessaging::DeliverToken(std::string token)
{
    // A newer token replaces one still waiting, whereas messages queue up in order.
    waitingToken = std::move(token);
    Flush();
}

void PushMessaging::DeliverMessage(PushMessage message)
{
    waitingMessages.push_back(std::move(message));
    Flush();
}

// Hands what waits to the listeners of the moment; a listener may add or remove listeners meanwhile.
void PushMessaging::Flush()
{
    if (waitingToken && !tokenListeners.empty()) {
        const std::string token = std::move(*waitingToken);
        // Emptied before the calls, so a listener that adds another and re-enters Flush does not
        // send the token twice.
        waitingToken.reset();
        const auto listeners = tokenListeners;
        for (const auto& [key, listener] : listeners) listener(token);
    }
    if (waitingMessages.empty() || messageListeners.empty()) return;
    std::vector<PushMessage> messages = std::move(waitingMessages);
    waitingMessages.clear();
    // A copy, because a listener that adds or removes entries would invalidate the loop. With A
    // and B waiting, a message C delivered while A is handled goes out before B.
    const auto listeners = messageListeners;
    for (const PushMessage& message : messages) {
        for (const auto& [key, listener] : listeners) listener(message);
    }
}
