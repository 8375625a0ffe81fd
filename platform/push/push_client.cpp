/*
 * Keeps a device registered with the push service and brings its messages to the main thread. The
 * worker thread loops over one piece of state, its token: empty means register, otherwise poll,
 * and a refused token is emptied again. Results cross to the main thread as tasks posted by
 * KeepToken and Hand, so the token file is written, and the display and PushMessaging are called,
 * there and not on the worker. The destructor raises the stop flag and joins, which is why the
 * waits inside the worker are short slices that look at that flag.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/files.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/push.h"

namespace {
constexpr const char* kPushTag = "Push";
constexpr const char* kPushTokenFile = "push_token.txt";
constexpr std::size_t kPushMostTokenBytes = 256;
constexpr std::size_t kPushMostReplyBytes = 1024 * 1024;
constexpr double kPushRetrySeconds = 5.0;   // after a failed registration or poll
constexpr double kPushPollSlackSeconds = 10.0;   // on top of the service's wait, for the answer to come back

std::string PushClientText(const JsonValue& object, std::string_view key)
{
    const JsonValue* member = object.Find(key);
    return member && member->type() == JsonValue::Type::String ? member->AsString() : std::string();
}

std::optional<PushMessage> PushClientMessage(const JsonValue& entry)
{
    if (entry.type() != JsonValue::Type::Object) return std::nullopt;
    PushMessage message;
    message.senderId = PushClientText(entry, "sender_id");
    if (const JsonValue* notification = entry.Find("notification");
        notification && notification->type() == JsonValue::Type::Object) {
        message.notification = PushNotification{PushClientText(*notification, "title"), PushClientText(*notification, "body")};
    }
    if (const JsonValue* data = entry.Find("data"); data && data->type() == JsonValue::Type::Object) {
        for (const JsonValue::Member& pair : data->AsObject()) {
            if (pair.value.type() == JsonValue::Type::String) message.data.emplace_back(pair.key, pair.value.AsString());
        }
    }
    return message;
}

// The token goes into the poll address unescaped, so just letters, digits, '-' and '_' pass:
// "ab-1" is accepted, "ab&1" is not. Both the service's reply and the stored file go through this
// check.
bool PushClientPlainToken(const std::string& token)
{
    if (token.empty() || token.size() > kPushMostTokenBytes) return false;
    for (const char c : token) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}
}  // namespace

// The worker: its own HTTP client, answering on the worker's own queue, so a long poll never holds the game's
// requests (nor a run on simulated time, whose answers wait for every request it sent).
struct PushClient::Worker {
    PushClient& owner;
    // Set by the destructor on its thread and read by the worker, hence atomic.
    std::atomic<bool> stopping{false};
    std::thread thread;

    explicit Worker(PushClient& client) : owner(client) {}

    void Run()
    {
        // Declared before the client that refers to it, so it is destroyed after that client.
        MainThreadQueue answers;
        HttpClient http(answers, owner.log, 1);
        std::string token = owner.StoredToken();
        while (!stopping) {
            if (token.empty()) token = Register(http, answers);
            else if (!Poll(http, answers, token)) token.clear();
        }
    }

    // The reply to one request, or none when the client stops first.
    std::optional<HttpResponse> Ask(HttpClient& http, MainThreadQueue& answers, HttpRequest request)
    {
        std::optional<HttpResponse> reply;
        // The callback writes to a local by reference and needs no lock, because it runs inside
        // Drain below, on this same thread.
        HttpRequestHandle handle = http.Send(std::move(request), [&reply](const HttpResponse& response) { reply = response; });
        while (!reply && !stopping) {
            answers.Drain();
            if (!reply) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return reply;
    }

    // Sleeps in 20 ms slices so that the destructor's join does not wait out a whole retry delay.
    // The steady clock keeps the length right when the system time is changed.
    void Pause(double seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    std::string Register(HttpClient& http, MainThreadQueue& answers)
    {
        HttpRequest request{.method = HttpMethod::Post, .url = owner.settings.servicesUrl + "/push/register"};
        request.body = "{}";
        request.maxBodyBytes = 4096;
        const std::optional<HttpResponse> reply = Ask(http, answers, std::move(request));
        // No reply, an error status, bad JSON and a missing token all end as an empty string,
        // which fails the check below; Run then sees an empty token and registers again after the
        // pause.
        const JsonParse parsed = reply && reply->ok() ? JsonValue::Parse(reply->body, {.maxBytes = 4096, .maxDepth = 4}) : JsonParse{};
        const std::string token = parsed.value ? PushClientText(*parsed.value, "token") : std::string();
        if (!PushClientPlainToken(token)) {
            if (!stopping) Pause(kPushRetrySeconds);
            return {};
        }
        owner.KeepToken(token);
        return token;
    }

    // False when the service no longer knows the token: the device registers again.
    bool Poll(HttpClient& http, MainThreadQueue& answers, const std::string& token)
    {
        HttpRequest request{.method = HttpMethod::Get, .url = owner.settings.servicesUrl + "/push/poll?token=" + token};
        // The client must outwait the service: with the default 25 s poll the request may take 35
        // s, so a quiet poll is not taken for a failure.
        request.timeoutSeconds = owner.settings.pollSeconds + kPushPollSlackSeconds;
        request.maxBodyBytes = kPushMostReplyBytes;
        const std::optional<HttpResponse> reply = Ask(http, answers, std::move(request));
        // No reply means the client is stopping, so the token is not given up; Run's loop ends on
        // the flag.
        if (!reply) return true;
        if (reply->statusCode == 401) return false;
        const JsonParse parsed = reply->ok() ? JsonValue::Parse(reply->body, {.maxBytes = kPushMostReplyBytes, .maxDepth = 8}) : JsonParse{};
        const JsonValue* messages = parsed.value ? parsed.value->Find("messages") : nullptr;
        // An empty array is a good answer and leads straight to the next poll. The pause is for
        // replies without a message list, such as a 500, which keep the token.
        if (!messages || messages->type() != JsonValue::Type::Array) {
            Pause(kPushRetrySeconds);
            return true;
        }
        for (const JsonValue& entry : messages->AsArray()) {
            if (std::optional<PushMessage> message = PushClientMessage(entry)) owner.Hand(std::move(*message));
        }
        return true;
    }
};

PushClient::PushClient(MainThreadQueue& mainThread, Logger& logger, PushMessaging& messaging, PushClientSettings given)
    : main(mainThread), log(logger), push(messaging), settings(std::move(given))
{
    while (settings.servicesUrl.ends_with('/')) settings.servicesUrl.pop_back();
}

PushClient::~PushClient()
{
    if (!worker) return;
    // The worker uses this object's settings and log by reference, so it must have ended before
    // the members are destroyed.
    worker->stopping = true;
    worker->thread.join();
}

void PushClient::Start()
{
    // A second call changes nothing; replacing a Worker whose thread is still joinable would end
    // the program.
    if (worker || settings.servicesUrl.empty()) return;
    worker = std::make_unique<Worker>(*this);
    // The thread starts after `worker` is assigned, since its first step reads that pointer.
    worker->thread = std::thread([this] { worker->Run(); });
}

// Takes no lock: Hand's task reads the display on the main thread, so it has to be set there too.
void PushClient::SetNotificationDisplay(NotificationDisplay display) { notificationDisplay = std::move(display); }

std::string PushClient::TokenPath() const { return Files::Combine(settings.dataFolder, kPushTokenFile); }

std::string PushClient::StoredToken() const
{
    if (settings.dataFolder.empty() || !Files::Exists(TokenPath())) return {};
    const BytesRead read = Files::ReadAllBytes(TokenPath(), kPushMostTokenBytes);
    const std::string token = read.value ? std::string(AsText(*read.value)) : std::string();
    // A damaged file counts as no token, even one with just a newline after it, and the worker
    // registers anew.
    return PushClientPlainToken(token) ? token : std::string();
}

void PushClient::KeepToken(const std::string& token)
{
    main.Post([this, alive = std::weak_ptr<int>(lifetime), token] {
        // The task may run after the client is gone; the weak pointer tells, and no member may be
        // touched before this test.
        if (alive.expired()) return;
        if (!settings.dataFolder.empty()) {
            const FileResult written = Files::WriteAtomically(TokenPath(), AsByteView(token));
            // A failed write costs just the stored copy; the listeners still get the token below.
            if (!written) log.Warning("The push registration cannot be kept: " + written.error, kPushTag);
        }
        push.DeliverToken(token);
    });
}

void PushClient::Hand(PushMessage message)
{
    // Mutable, so that the captured message can be moved on at the end instead of copied.
    main.Post([this, alive = std::weak_ptr<int>(lifetime), message = std::move(message)]() mutable {
        if (alive.expired()) return;
        if (message.notification) {
            if (!notificationDisplay || !notificationDisplay(*message.notification))
                log.Info("Notification: " + message.notification->title, kPushTag);
        }
        push.DeliverMessage(std::move(message));
    });
}
