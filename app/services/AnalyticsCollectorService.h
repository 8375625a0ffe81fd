// Where the game's analytics collector posts its lines: POST /analytics/product and /analytics/app append each
// line of the body (one JSON object a line) to analytics_product.jsonl or analytics_app.jsonl in the data folder.
// A body with a line that is not one JSON object is refused whole with 400, so a file only ever holds lines.
// Without a data folder both answer 503.
#pragma once

#include <mutex>
#include <string>

#include "ServiceRoutes.h"

class AnalyticsCollectorService {
public:
    static constexpr const char* kProductPath = "/analytics/product";
    static constexpr const char* kAppPath = "/analytics/app";
    static constexpr std::size_t kMaxBodyBytes = std::size_t{8} << 20;

    explicit AnalyticsCollectorService(std::string dataDir) : folder(std::move(dataDir)) {}

    void Register(ServiceRoutes& routes);
    ServiceResponse Append(const ServiceRequest& request, const char* fileName);

private:
    std::string folder;
    std::mutex writing;
};
