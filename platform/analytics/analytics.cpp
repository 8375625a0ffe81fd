/*
 * Appends each event as one JSON line holding a name and a parameters object. LogEvent builds the
 * line and Append opens the file when it is first needed, keeping the descriptor for later events
 * until the destructor closes it.
 */
#include "platform/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/json.h"

namespace {
class FileAnalyticsService final : public AnalyticsService {
public:
    explicit FileAnalyticsService(std::string filePath) : path(std::move(filePath)) {}
    ~FileAnalyticsService() override
    {
        if (fd >= 0) ::close(fd);
    }

    void LogEvent(const std::string& name, const Parameters& parameters) override
    {
        JsonValue values = JsonValue::MakeObject();
        for (const auto& [key, value] : parameters) values.Set(key, value);
        JsonValue line = JsonValue::MakeObject();
        line.Set("name", name);
        line.Set("parameters", std::move(values));
        Append(line.Dump() + "\n");
    }

private:
    // One write per line, in append mode, so a line is never split by another writer.
    void Append(const std::string& text)
    {
        // After a failed open the descriptor stays negative, so the next event tries again; the
        // current one is dropped without a message.
        if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return;
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
            if (written <= 0) return;
            // Moves past what was accepted, since write may take fewer bytes than asked.
            done += static_cast<std::size_t>(written);
        }
    }

    std::string path;
    int fd = -1;
};
}  // namespace

std::unique_ptr<AnalyticsService> MakeFileAnalyticsService(std::string path)
{
    return std::make_unique<FileAnalyticsService>(std::move(path));
}
