/*
 * Turns a JSON file left in the data folder into push messages, by the same entry format the push
 * client reads. DeliverPushInbox reads the file, deletes it, parses the array and hands each
 * usable entry to PushMessaging, which holds it until someone listens. It belongs on the main
 * thread, as DeliverMessage does.
 */
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/push.h"

namespace {
constexpr const char* kPushInboxFile = "push_messages.json";
constexpr const char* kPushTag = "Push";
constexpr std::uint64_t kPushInboxMaxBytes = 1024 * 1024;

std::string PushInboxText(const JsonValue& object, std::string_view key)
{
    const JsonValue* member = object.Find(key);
    return member && member->type() == JsonValue::Type::String ? member->AsString() : std::string();
}

std::optional<PushMessage> PushInboxMessage(const JsonValue& entry)
{
    if (entry.type() != JsonValue::Type::Object) return std::nullopt;
    PushMessage message;
    message.senderId = PushInboxText(entry, "sender_id");
    if (const JsonValue* notification = entry.Find("notification");
        notification && notification->type() == JsonValue::Type::Object) {
        message.notification = PushNotification{PushInboxText(*notification, "title"), PushInboxText(*notification, "body")};
    }
    if (const JsonValue* data = entry.Find("data"); data && data->type() == JsonValue::Type::Object) {
        for (const JsonValue::Member& pair : data->AsObject()) {
            // Values of other kinds are passed over: {"a":"1","b":2} gives the single pair a=1.
            if (pair.value.type() == JsonValue::Type::String) message.data.emplace_back(pair.key, pair.value.AsString());
        }
    }
    return message;
}
}  // namespace

void DeliverPushInbox(const std::string& dataFolder, PushMessaging& push, Logger& log)
{
    const std::string path = Files::Combine(dataFolder, kPushInboxFile);
    if (!Files::Exists(path)) return;
    const BytesRead bytes = Files::ReadAllBytes(path, kPushInboxMaxBytes);
    // Deleted before parsing and delivery, so a file that cannot be parsed, or a listener that
    // fails halfway, does not bring the same messages back at the next call.
    Files::Delete(path);
    // A failed read gives an empty parse result and so ends in the same error as bad JSON.
    const JsonParse parsed = bytes.value ? JsonValue::Parse(AsText(*bytes.value)) : JsonParse{};
    if (!parsed.value || parsed.value->type() != JsonValue::Type::Array) {
        log.Error("The push messages of " + path + " cannot be read; they are dropped", kPushTag);
        return;
    }
    for (const JsonValue& entry : parsed.value->AsArray()) {
        std::optional<PushMessage> message = PushInboxMessage(entry);
        if (!message) continue;
        if (message->notification) log.Info("Notification: " + message->notification->title, kPushTag);
        push.DeliverMessage(std::move(*message));
    }
}
