// platform/analytics_collector.h: posts the analytics stand-ins' lines to a collector (--analytics-url URL).
// Each stream's new lines go to URL + "/product" or URL + "/app" from a worker thread, in batches of 50 lines
// or every 2 s, one JSON object a line. A failed post is tried again with the next batch; at most 10,000 lines
// wait per stream, past that the oldest go, with one warning (the local files keep every line). At shutdown the
// rest goes within 1 s. A collector that refuses or hangs costs the game nothing but a warning.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/analytics.h"

class Logger;

class AnalyticsCollector {
public:
    enum class Stream { Product = 0, App = 1 };
    struct Settings {
        std::string url;
        std::size_t batchLines = 50;
        double batchSeconds = 2.0;
        std::size_t mostWaiting = 10000;
        double quitSeconds = 1.0;
        double requestTimeoutSeconds = 5.0;
    };

    AnalyticsCollector(Settings collectorSettings, Logger& log);
    ~AnalyticsCollector();   // the rest within quitSeconds, then the worker stops
    AnalyticsCollector(const AnalyticsCollector&) = delete;
    AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;

    void Add(Stream stream, std::string line);
    AnalyticsLineSink Sink(Stream stream);
    std::size_t waiting(Stream stream) const;

private:
    struct Queue {
        std::string url;
        std::deque<std::string> lines;
        bool warnedFull = false;
        std::size_t dropped = 0;   // lines dropped from the front so far
    };
    void Run();
    // Posts up to one batch of the stream; the lines leave the queue only once the collector took them.
    bool PostBatch(Queue& queue, std::unique_lock<std::mutex>& lock, double timeoutSeconds);
    bool Ready() const;   // with the mutex held

    Settings settings;
    Logger& log;
    mutable std::mutex mutex;
    std::condition_variable wake;
    Queue queues[2];
    bool stopping = false;
    bool warnedFailure = false;
    std::thread worker;
};
