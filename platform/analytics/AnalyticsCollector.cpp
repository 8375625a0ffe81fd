/*
 * Holds analytics lines in two queues, one per stream, and posts them in batches from a single
 * worker thread. Add puts a line in its queue on the caller's thread; Run sleeps until a batch is
 * full, the interval has passed or the destructor asks for a stop, then has PostBatch send from
 * each queue. One mutex guards both queues and the stop flag. PostBatch lets go of it during a
 * transfer, so Add does not wait for the network.
 */
#include "platform/analytics_collector.h"

#include <chrono>

#include "platform/http.h"
#include "platform/http/http_transfer.h"
#include "platform/http/http_watchdog.h"
#include "platform/log.h"

namespace {
using AnalyticsCollectorClock = std::chrono::steady_clock;

AnalyticsCollectorClock::duration AnalyticsCollectorSeconds(double seconds)
{
    return std::chrono::duration_cast<AnalyticsCollectorClock::duration>(std::chrono::duration<double>(seconds));
}
}  // namespace

AnalyticsCollector::AnalyticsCollector(Settings collectorSettings, Logger& logger)
    : settings(std::move(collectorSettings)), log(logger)
{
    std::string base = settings.url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    queues[0].url = base + "/product";
    queues[1].url = base + "/app";
    // The worker starts last, once both queue addresses are set, because it reads them without any
    // further handover.
    worker = std::thread([this] { Run(); });
}

AnalyticsCollector::~AnalyticsCollector()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, so the worker cannot test the flag, miss the change and then sleep
        // through the notification.
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void AnalyticsCollector::Add(Stream stream, std::string line)
{
    bool full = false;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        Queue& queue = queues[static_cast<int>(stream)];
        queue.lines.push_back(std::move(line));
        while (queue.lines.size() > settings.mostWaiting) {
            queue.lines.pop_front();
            ++queue.dropped;
            full = !std::exchange(queue.warnedFull, true);
        }
    }
    if (full) {
        log.Warning("Analytics collector: more than " + std::to_string(settings.mostWaiting) +
                    " lines waiting; the oldest are dropped (the local file keeps them)");
    }
    if (waiting(stream) >= settings.batchLines) wake.notify_all();
}

AnalyticsLineSink AnalyticsCollector::Sink(Stream stream)
{
    // The sink holds a bare pointer to this collector, so it must not be called once the collector
    // is gone.
    return [this, stream](const std::string& line) { Add(stream, line); };
}

std::size_t AnalyticsCollector::waiting(Stream stream) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return queues[static_cast<int>(stream)].lines.size();
}

bool AnalyticsCollector::Ready() const
{
    return stopping || queues[0].lines.size() >= settings.batchLines || queues[1].lines.size() >= settings.batchLines;
}

void AnalyticsCollector::Run()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        // Waiting releases the mutex. A timeout goes on to the posts as well, which is how a
        // partly filled batch gets sent.
        wake.wait_for(lock, AnalyticsCollectorSeconds(settings.batchSeconds), [this] { return Ready(); });
        if (stopping) break;
        for (Queue& queue : queues) PostBatch(queue, lock, settings.requestTimeoutSeconds);
    }
    // Shutdown: whatever waits goes now, the whole bounded by quitSeconds.
    const auto until = AnalyticsCollectorClock::now() + AnalyticsCollectorSeconds(settings.quitSeconds);
    for (Queue& queue : queues) {
        while (!queue.lines.empty()) {
            // Each post gets only the time that is left: after 0.4 s of a 1 s limit, the next may
            // take 0.6 s.
            const double left = std::chrono::duration<double>(until - AnalyticsCollectorClock::now()).count();
            if (left <= 0.0 || !PostBatch(queue, lock, left)) break;
        }
    }
}

bool AnalyticsCollector::PostBatch(Queue& queue, std::unique_lock<std::mutex>& lock, double timeoutSeconds)
{
    if (queue.lines.empty()) return true;
    const std::size_t count = std::min(queue.lines.size(), settings.batchLines);
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = queue.url;
    request.timeoutSeconds = timeoutSeconds;
    request.contentType = "application/x-ndjson";
    request.maxBodyBytes = 64 * 1024;
    // The lines are copied while the mutex is held, since Add may change the queue during the
    // transfer.
    for (std::size_t i = 0; i < count; ++i) request.body += queue.lines[i] + "\n";
    const std::size_t droppedBefore = queue.dropped;
    lock.unlock();
    http_detail::HttpWatchdog watchdog;
    const HttpResponse response = http_detail::PerformTransfer(request, watchdog);
    lock.lock();
    if (!response.ok()) {
        if (!std::exchange(warnedFailure, true)) {
            log.Warning("Analytics collector: posting to " + queue.url + " failed (" + response.errorText +
                        "); the lines wait for the next batch");
        }
        return false;
    }
    // Lines dropped from the front while the post ran were among those sent.
    const std::size_t droppedMeanwhile = queue.dropped - droppedBefore;
    // With 50 lines sent and 3 of them dropped meanwhile, 47 are still at the front to remove;
    // taking 50 would lose 3 unsent lines.
    const std::size_t left = count > droppedMeanwhile ? count - droppedMeanwhile : 0;
    for (std::size_t i = 0; i < left && !queue.lines.empty(); ++i) queue.lines.pop_front();
    return true;
}
