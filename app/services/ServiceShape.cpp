/*
 * Applies a test setting to an answer that is already made: the status and body are replaced
 * first, and a wait then turns the finished body into a stream that gives nothing until its
 * moment. The server sends the head at once, so a client sees the headers and then a stalled body.
 */
#include "ServiceShape.h"

#include <algorithm>
#include <chrono>

#include "platform/json.h"

namespace {
using Clock = ResponseStream::Clock;

// The body, held back until a moment has passed.
class ServiceShapeHangingBody final : public ResponseStream {
public:
    ServiceShapeHangingBody(std::string text, Clock::time_point until) : body(std::move(text)), release(until) {}
    std::uint64_t length() const override { return body.size(); }
    Step Next(Clock::time_point now, std::size_t most, std::string& out) override
    {
        // Nothing is given yet; the second value tells the server when to ask again.
        if (now < release) return {false, release};
        // A 10-byte body asked for 4 bytes at a time goes out as 4, 4 and 2.
        const std::size_t count = std::min(most, body.size() - sent);
        out.append(body, sent, count);
        sent += count;
        return {};
    }

private:
    std::string body;
    Clock::time_point release;
    std::size_t sent = 0;
};
}  // namespace

ServiceResponse ShapeResponse(const JsonValue& section, const char* endpoint, ServiceResponse response)
{
    const JsonValue* shape = section.Find(endpoint);
    if (!shape || shape->type() != JsonValue::Type::Object) return response;
    if (const JsonValue* status = shape->Find("status"); status && status->type() == JsonValue::Type::Int) {
        // Kept to three digits: 42 becomes 100 and 700 becomes 599.
        response.status = static_cast<int>(std::clamp<std::int64_t>(status->AsInt(), 100, 599));
    }
    if (const JsonValue* raw = shape->Find("body"); raw && raw->type() == JsonValue::Type::String) {
        response.body = raw->AsString();
    }
    const JsonValue* hang = shape->Find("hang_seconds");
    if (hang && hang->IsNumber() && hang->AsDouble() > 0.0) {
        const auto wait = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::min(hang->AsDouble(), 3600.0)));
        // Comes after the body override because it copies the text: the replaced body is the one
        // held back.
        response.stream = std::make_shared<ServiceShapeHangingBody>(response.body, Clock::now() + wait);
    }
    return response;
}
