/*
 * Queues messages as JSON text, under a device's token or in one shared queue, and lets a device
 * collect them by long poll. Send appends to a queue; Poll only checks the token and returns a
 * deferred answer, which calls TakeMessages each time it is asked until there is something to give
 * or its time is up. The queues are shared by all of them under one mutex. The routes and the
 * deferred answers keep a pointer or reference to the service, so it must outlive both.
 */
#include "PushService.h"

#include <algorithm>
#include "ServiceAnswers.h"
#include "ServicesSettings.h"
#include "platform/json.h"
#include "platform/push.h"

namespace {
using Clock = ResponseStream::Clock;

// The messages are already JSON objects joined by commas, so they go into the array unescaped; an
// empty text gives an empty array.
ServiceResponse PushServiceMessages(const std::string& messages)
{
    return {.status = 200, .headers = {}, .body = R"({"messages": [)" + messages + "]}"};
}

// A poll's answer: the device's messages as soon as there are any, else an empty list when its time is up.
class PushServicePoll final : public DeferredAnswer {
public:
    PushServicePoll(PushService& service, std::string token, Clock::time_point until)
        : push(service), device(std::move(token)), end(until)
    {
    }
    std::optional<ServiceResponse> Ready(Clock::time_point now) override
    {
        // Taking empties the queues, so whatever comes back must be answered with. It is done
        // before the time check, so a message that arrives right at the deadline still goes out.
        const std::string messages = push.TakeMessages(device);
        if (messages.empty() && now < end) return std::nullopt;
        return PushServiceMessages(messages);
    }

private:
    PushService& push;
    std::string device;
    Clock::time_point end;
};

// The message as it will be handed over: its sender (the app's own when none is named), notification and data,
// nothing else; an error text when it is not a message.
std::string PushServiceMessageText(const JsonValue& sent, std::string& error)
{
    // Built from an empty object instead of copying what was sent, so "to" and unknown fields are
    // dropped. A later failed check overwrites an earlier error, and text is returned either way:
    // the caller must look at the error first.
    JsonValue message = JsonValue::MakeObject();
    const JsonValue* sender = sent.Find("sender_id");
    if (sender && sender->type() != JsonValue::Type::String) error = "sender_id is not text";
    message.Set("sender_id", sender && !sender->AsString().empty() ? sender->AsString() : std::string(kDefaultPushSenderId));
    if (const JsonValue* notification = sent.Find("notification")) {
        if (notification->type() != JsonValue::Type::Object) error = "notification is not an object";
        message.Set("notification", *notification);
    }
    if (const JsonValue* data = sent.Find("data")) {
        if (data->type() != JsonValue::Type::Object) error = "data is not an object";
        for (const JsonValue::Member& pair : data->AsObject()) {
            if (pair.value.type() != JsonValue::Type::String) error = "data values are text";
        }
        message.Set("data", *data);
    }
    return message.Dump();
}
}  // namespace

PushService::PushService(const ServicesSettings& testSettings) : settings(testSettings) {}

void PushService::Register(ServiceRoutes& routes)
{
    routes.Add("POST", "/push/register", [this](const ServiceRequest& r) { return RegisterDevice(r); });
    routes.Add("GET", "/push/poll", [this](const ServiceRequest& r) { return Poll(r); });
    routes.Add("POST", "/push/send", [this](const ServiceRequest& r) { return Send(r); }, 64 * 1024);
}

ServiceResponse PushService::RegisterDevice(const ServiceRequest&)
{
    const std::string token = RandomServiceToken();
    {
        const std::lock_guard lock(mutex);
        // Indexing creates the empty queue, and that entry is what makes Known accept the token
        // from now on.
        devices[token];
    }
    JsonValue body = JsonValue::MakeObject();
    body.Set("token", token);
    return {.status = 200, .headers = {}, .body = body.Dump()};
}

ServiceResponse PushService::Poll(const ServiceRequest& request)
{
    const std::string token = request.QueryValue("token").value_or("");
    // TakeMessages would create a queue for any token it is given, so unknown ones are turned away
    // here.
    if (!Known(token)) return ServiceErrorAnswer(401, "unknown device");
    const auto wait = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(PollSeconds()));
    ServiceResponse response;
    // The handler returns at once and no thread sleeps for the wait; status and body stay at their
    // defaults, since the deferred answer supplies them.
    response.deferred = std::make_shared<PushServicePoll>(*this, token, Clock::now() + wait);
    return response;
}

ServiceResponse PushService::Send(const ServiceRequest& request)
{
    const JsonParse parsed = JsonValue::Parse(request.body, {.maxBytes = 64 * 1024, .maxDepth = 8});
    if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) return ServiceErrorAnswer(400, "the body is not a JSON object");
    std::string error;
    const std::string message = PushServiceMessageText(*parsed.value, error);
    if (!error.empty()) return ServiceErrorAnswer(400, error);
    const JsonValue* to = parsed.value->Find("to");
    // Held from the lookup to the push, because the queue pointer leads into the map that other
    // calls change.
    const std::lock_guard lock(mutex);
    std::deque<std::string>* queue = &unaddressed;
    if (to) {
        const auto device = devices.find(to->AsString());
        if (device == devices.end()) return ServiceErrorAnswer(404, "no such device");
        queue = &device->second;
    }
    // A full queue refuses the new message and keeps the old ones: with 256 waiting, the next is
    // answered 503 until a poll empties the queue.
    if (queue->size() >= kMostQueued) return ServiceErrorAnswer(503, "too many messages waiting");
    queue->push_back(message);
    JsonValue body = JsonValue::MakeObject();
    body.Set("queued", true);
    return {.status = 200, .headers = {}, .body = body.Dump()};
}

std::string PushService::TakeMessages(const std::string& token)
{
    const std::lock_guard lock(mutex);
    std::string messages;
    // Both queues are emptied under one lock, so no two polls get the same unaddressed message.
    // With A in the device's queue and B in the shared one, the result is "A,B".
    for (std::deque<std::string>* queue : {&devices[token], &unaddressed}) {
        for (const std::string& message : *queue) messages += (messages.empty() ? "" : ",") + message;
        queue->clear();
    }
    return messages;
}

bool PushService::Known(const std::string& token)
{
    const std::lock_guard lock(mutex);
    return devices.contains(token);
}

double PushService::PollSeconds() const
{
    const JsonValue section = settings.Section(kSettingsSection);
    const JsonValue* seconds = section.Find("poll_seconds");
    // A missing, non-numeric or negative setting gives the default; 90 is cut to 60, and 0 makes a
    // poll answer the first time it is asked.
    return seconds && seconds->IsNumber() && seconds->AsDouble() >= 0.0 ? std::min(seconds->AsDouble(), 60.0) : kDefaultPollSeconds;
}
