/*
 * Keeps the last template that parsed, ready to send with its tag and version, and checks the
 * file's time and size at each request. Get calls Reload first and then answers from the kept
 * copy; a mutex guards that copy and the record of the last read.
 */
#include "RemoteConfigTemplateService.h"

#include "platform/files.h"
#include "platform/remote_config.h"

RemoteConfigTemplateService::RemoteConfigTemplateService(std::string templateFile, Log logLine)
    : path(std::move(templateFile)), log(std::move(logLine))
{
}

void RemoteConfigTemplateService::Register(ServiceRoutes& routes)
{
    routes.Add("GET", std::string(kRemoteConfigServicePath), [this](const ServiceRequest& request) { return Get(request); });
}

std::string RemoteConfigTemplateService::Reload()
{
    std::error_code error;
    // Time and size are taken before the text: if the file changes in between, the older stamp is
    // recorded and the next call reads it again.
    const auto stamp = std::filesystem::last_write_time(path, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    std::lock_guard lock(mutex);
    // A broken file that has not changed returns its old problem here, so it is logged once and
    // not at every request.
    if (!error && readStamp && *readStamp == stamp && readSize == size) return readProblem;
    const TextRead text = Files::ReadAllText(path);
    std::string problem = text.error;
    if (text.value) {
        RemoteConfigTemplateParse parsed = ParseRemoteConfigTemplate(*text.value);
        if (parsed.value) {
            // Filled completely before it replaces the current one, so a failure on the way leaves
            // the old template in place.
            Served served;
            served.text = RemoteConfigTemplateText(*parsed.value);
            served.etag = RemoteConfigEtag(served.text);
            served.version = parsed.value->version;
            current = std::move(served);
            readStamp = stamp;
            readSize = size;
            readProblem.clear();
            return {};
        }
        problem = "'" + path + "': " + parsed.error;
    }
    // Without a stamp the next call tries again, so a missing file is picked up as soon as it
    // appears.
    readStamp = error ? std::nullopt : std::optional(stamp);
    readSize = size;
    readProblem = problem;
    // The mutex is still held here, so the log function must not call back into this service.
    log("remote config: " + problem + (current ? "; the last good template stays served" : "; nothing to serve"));
    return problem;
}

ServiceResponse RemoteConfigTemplateService::Get(const ServiceRequest& request)
{
    // Reload locks the same non-recursive mutex, so it must finish before the lock below.
    Reload();
    std::lock_guard lock(mutex);
    if (!current) return {503, {{"Retry-After", "60"}}, R"({"error":"no remote-configuration template"})"};
    ServiceResponse response;
    response.headers = {{"ETag", current->etag},
                        {"X-Template-Version", std::to_string(current->version)},
                        {"Cache-Control", "no-cache"}};
    const std::string* known = request.Header("if-none-match");
    if (known && *known == current->etag) {
        response.status = 304;
        return response;
    }
    response.body = current->text;
    return response;
}
