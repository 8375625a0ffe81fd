// platform/analytics.h: the two analytics services as game code sees them. The app-analytics service receives
// every event; the product-analytics service only the events the hub lets through. This build has the local
// stand-in: each service appends one JSON object a line, {"name": ..., "parameters": {...}}, to its file in the
// data folder ("analytics_app.jsonl", "analytics_product.jsonl"). A write that fails drops the line: reporting
// never takes the game down.
#pragma once

#include <map>
#include <memory>
#include <string>

class AnalyticsService {
public:
    using Parameters = std::map<std::string, std::string>;
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
};

struct AnalyticsServices {
    AnalyticsService* app = nullptr;       // every event
    AnalyticsService* product = nullptr;   // the essential events the audience rules allow
};

inline constexpr const char* kAppAnalyticsFileName = "analytics_app.jsonl";
inline constexpr const char* kProductAnalyticsFileName = "analytics_product.jsonl";

// A service that appends its events to one file, created on the first event.
std::unique_ptr<AnalyticsService> MakeFileAnalyticsService(std::string path);
