// Serves the remote-configuration template file: GET /remote-config/v1/template answers its served form with
// an ETag and the template version, or 304 to a request whose If-None-Match holds the current tag. The file is
// read again whenever it changes on disk, so editing it is how the operator changes the configuration; an edit
// that breaks it is logged and the last good template stays served.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "ServiceRoutes.h"

class RemoteConfigTemplateService {
public:
    using Log = std::function<void(const std::string& line)>;

    RemoteConfigTemplateService(std::string templateFile, Log log);

    void Register(ServiceRoutes& routes);
    ServiceResponse Get(const ServiceRequest& request);
    // Reads the file when it changed; the error of the last read, empty when it was good.
    std::string Reload();

private:
    struct Served {
        std::string text;
        std::string etag;
        std::int64_t version = 0;
    };

    std::string path;
    Log log;
    std::mutex mutex;   // the server answers on several threads
    std::optional<Served> current;
    std::optional<std::filesystem::file_time_type> readStamp;
    std::uintmax_t readSize = 0;
    std::string readProblem;
};
