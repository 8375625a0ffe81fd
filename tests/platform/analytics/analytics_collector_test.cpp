// The collector posts the lines in batches from its worker, keeps them while the collector refuses, bounds what
// waits, and sends the rest at shutdown.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics_collector.h"
#include "platform/log.h"

namespace {
// The handler runs on the server's own threads while the test reads from its thread, so bodies and
// refuse are touched only under the mutex.
struct CollectorServer {
    CollectorServer()
    {
        server.Post("/analytics/app", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard<std::mutex> lock(mutex);
            // A refused request returns before push_back, so bodies holds only what was answered
            // as accepted.
            if (refuse) {
                response.status = 503;
                return;
            }
            bodies.push_back(request.body);
        });
        // Binding happens before the thread starts, so port is already set when url() is first
        // called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CollectorServer()
    {
        // stop() has to come first: listen_after_bind returns only once the server stops, and join
        // would otherwise wait forever.
        server.stop();
        thread.join();
    }
    // The handler listens one level deeper, at /analytics/app, so the collector has to add the
    // stream's part itself.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/analytics"; }
    std::vector<std::string> Bodies()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return bodies;
    }
    void Refuse(bool value)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        refuse = value;
    }
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> bodies;
    bool refuse = false;
};

// Joins without separators, so the comparison does not depend on how the lines were split into
// batches.
std::string CollectorJoined(const std::vector<std::string>& bodies)
{
    std::string all;
    for (const std::string& body : bodies) all += body;
    return all;
}
}  // namespace

// A refused batch waits and goes with a later one; what is left goes at shutdown; nothing is lost or doubled.
TEST(AnalyticsCollector, RefusedLinesGoLaterAndTheRestAtShutdown)
{
    CollectorServer server;
    server.Refuse(true);
    Logger log;
    log.SetHandler(nullptr);
    std::string expected;
    {
        AnalyticsCollector collector({.url = server.url(), .batchLines = 2, .batchSeconds = 0.05}, log);
        const AnalyticsLineSink sink = collector.Sink(AnalyticsCollector::Stream::App);
        for (int i = 0; i < 5; ++i) {
            sink("{\"n\":" + std::to_string(i) + "}");
            expected += "{\"n\":" + std::to_string(i) + "}\n";
        }
        // Four times batchSeconds, which leaves time for refused attempts while all five lines
        // must stay waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(server.Bodies().empty());
        EXPECT_EQ(collector.waiting(AnalyticsCollector::Stream::App), 5u);
        // Accepting starts just before the scope ends, so the collector's destructor must deliver
        // what still waits.
        server.Refuse(false);
    }
    EXPECT_EQ(CollectorJoined(server.Bodies()), expected);
    int warnings = 0;
    for (const LogEntry& entry : log.Recent()) warnings += entry.message.find("Analytics collector") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// Past the bound the oldest lines go, with one warning.
TEST(AnalyticsCollector, AtMostTheBoundWaits)
{
    Logger log;
    log.SetHandler(nullptr);
    // Six lines reach neither 1000 lines nor 60 seconds, so only mostWaiting decides the count: 6
    // added, 3 kept.
    AnalyticsCollector collector({.url = "http://127.0.0.1:9/none", .batchLines = 1000, .batchSeconds = 60.0,
                                  .mostWaiting = 3, .quitSeconds = 0.2},
                                 log);
    for (int i = 0; i < 6; ++i) collector.Add(AnalyticsCollector::Stream::Product, std::to_string(i));
    EXPECT_EQ(collector.waiting(AnalyticsCollector::Stream::Product), 3u);
    int warnings = 0;
    for (const LogEntry& entry : log.Recent()) warnings += entry.message.find("oldest are dropped") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
