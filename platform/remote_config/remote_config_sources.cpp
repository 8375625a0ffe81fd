/*
 * Answers template requests without a network, either from a file on disk or from a prepared list
 * of replies. Both sources work out the reply inside Request and deliver it by posting a task to
 * the main-thread queue. The task holds a weak_ptr to the source's alive flag and drops the reply
 * if the flag is gone.
 */
#include "platform/files.h"
#include "platform/main_thread.h"
#include "platform/remote_config.h"

namespace {
class FileRemoteConfigSource final : public RemoteConfigSource {
public:
    FileRemoteConfigSource(std::string filePath, MainThreadQueue& mainThread) : path(std::move(filePath)), queue(mainThread) {}
    ~FileRemoteConfigSource() override { *alive = false; }

    void Request(const std::string& knownEtag, Done done) override
    {
        RemoteConfigReply reply = Read(knownEtag);
        // The source holds the only lasting strong reference to alive, so lock() fails once the
        // source is destroyed and done is not called.
        std::weak_ptr<bool> living = alive;
        queue.Post([living, done = std::move(done), reply = std::move(reply)]() mutable {
            if (living.lock()) done(std::move(reply));
        });
    }

private:
    RemoteConfigReply Read(const std::string& knownEtag) const
    {
        RemoteConfigReply reply;
        const TextRead text = Files::ReadAllText(path);
        if (!text.value) {
            reply.error = text.error;
            return reply;
        }
        RemoteConfigTemplateParse parsed = ParseRemoteConfigTemplate(*text.value);
        if (!parsed.value) {
            reply.error = "'" + path + "': " + parsed.error;
            return reply;
        }
        // Hashes the re-serialised template instead of the file's bytes, so changing only the
        // whitespace between members keeps the tag and yields NotModified.
        parsed.value->etag = RemoteConfigEtag(RemoteConfigTemplateText(*parsed.value));
        if (!knownEtag.empty() && parsed.value->etag == knownEtag) {
            reply.kind = RemoteConfigReply::Kind::NotModified;
            return reply;
        }
        reply.kind = RemoteConfigReply::Kind::Template;
        reply.value = std::move(*parsed.value);
        return reply;
    }

    std::string path;
    MainThreadQueue& queue;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
}  // namespace

std::unique_ptr<RemoteConfigSource> MakeFileRemoteConfigSource(std::string path, MainThreadQueue& mainThread)
{
    return std::make_unique<FileRemoteConfigSource>(std::move(path), mainThread);
}

ScriptedRemoteConfigSource::ScriptedRemoteConfigSource(MainThreadQueue& mainThread)
    : queue(mainThread), alive(std::make_shared<bool>(true))
{
}

ScriptedRemoteConfigSource::~ScriptedRemoteConfigSource()
{
    *alive = false;
}

void ScriptedRemoteConfigSource::Request(const std::string& knownEtag, Done done)
{
    ++requestCount;
    lastEtag = knownEtag;
    RemoteConfigReply reply;
    if (replies.empty()) {
        reply.error = "the scripted service has no reply queued";
    } else {
        // Replies go out in queue order, one per request. The known tag is recorded but not
        // compared, so a test that wants NotModified has to queue that reply itself.
        reply = std::move(replies.front());
        replies.erase(replies.begin());
    }
    std::weak_ptr<bool> living = alive;
    queue.Post([living, done = std::move(done), reply = std::move(reply)]() mutable {
        if (living.lock()) done(std::move(reply));
    });
}
