// The hosting lifecycle's REST calls, relative to the lifecycle URL: POST ready, POST health, PUT metadata/label
// ({"key", "value"}), POST shutdown, and GET assigned/<player id>, which answers 200 when the allocator gave that
// player to this server. Without a URL every call is skipped. Answers arrive on the main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/http.h"

class ServerLifecycle {
public:
    static constexpr double kAssignedTimeoutSeconds = 2.0;

    ServerLifecycle(std::string url, HttpClient& client, Logger& logger);

    bool enabled() const { return !baseUrl.empty(); }
    void Ready() { Post("/ready"); }
    void Health() { Post("/health"); }
    void Shutdown() { Post("/shutdown"); }
    void SetLabel(const std::string& key, const std::string& value);
    // answer(false) when the player was not assigned here or no answer came within 2 s.
    void IsAssigned(const std::string& playerId, std::function<void(bool)> answer);
    // Whether every call sent has been answered.
    bool Idle();

private:
    void Post(const std::string& path);
    void Send(HttpRequest request, HttpCallback callback = {});

    std::string baseUrl;
    HttpClient& http;
    Logger& log;
    std::vector<HttpRequestHandle> inFlight;
};
