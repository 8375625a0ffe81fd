/*
 * Appends posted JSON lines to one of two files in the data folder. Append checks the whole body
 * before it touches the file, so one bad line means nothing of that request is stored. Requests
 * for both files share one mutex, held from opening the file to closing it, which keeps the lines
 * of two requests from mixing.
 */
#include "AnalyticsCollectorService.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/json.h"

namespace {
// The message goes under "appended" or "error" by status and is text in both cases, so two stored
// lines are answered as {"appended":"2"}.
ServiceResponse AnalyticsCollectorAnswer(int status, std::string message)
{
    JsonValue body = JsonValue::MakeObject();
    body.Set(status < 300 ? "appended" : "error", std::move(message));
    return {.status = status, .headers = {}, .body = body.Dump()};
}

// Every line of the body that holds something, each a JSON object; none when one is not.
std::optional<std::string> AnalyticsCollectorLines(std::string_view body, int& count)
{
    std::string lines;
    count = 0;
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        const std::string_view line = body.substr(0, end);
        // The last line may lack its newline; then the rest of the body is that line and the loop
        // ends.
        body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
        // Blank lines are skipped and not counted, also when they hold only a carriage return. A
        // carriage return in a line with content refuses the body, so CRLF line ends are not
        // accepted.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (line.find('\r') != std::string_view::npos) return std::nullopt;
        const JsonParse parsed = JsonValue::Parse(line);
        if (!parsed.value || parsed.value->type() != JsonValue::Type::Object) return std::nullopt;
        lines += line;
        lines += '\n';
        ++count;
    }
    return lines;
}
}  // namespace

void AnalyticsCollectorService::Register(ServiceRoutes& routes)
{
    routes.Add("POST", kProductPath, [this](const ServiceRequest& r) { return Append(r, "analytics_product.jsonl"); },
               kMaxBodyBytes);
    routes.Add("POST", kAppPath, [this](const ServiceRequest& r) { return Append(r, "analytics_app.jsonl"); },
               kMaxBodyBytes);
}

ServiceResponse AnalyticsCollectorService::Append(const ServiceRequest& request, const char* fileName)
{
    if (folder.empty()) return AnalyticsCollectorAnswer(503, "the services app has no --data-dir");
    int count = 0;
    const std::optional<std::string> lines = AnalyticsCollectorLines(request.body, count);
    if (!lines) return AnalyticsCollectorAnswer(400, "every line must be one JSON object");
    const std::lock_guard<std::mutex> lock(writing);
    const std::string path = Files::Combine(folder, fileName);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return AnalyticsCollectorAnswer(500, "cannot open " + std::string(fileName));
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from the first byte not yet
    // written.
    while (done < lines->size()) {
        const ssize_t written = ::write(fd, lines->data() + done, lines->size() - done);
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    ::close(fd);
    if (done < lines->size()) return AnalyticsCollectorAnswer(500, "cannot write " + std::string(fileName));
    return AnalyticsCollectorAnswer(200, std::to_string(count));
}
