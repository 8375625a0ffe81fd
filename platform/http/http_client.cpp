/*
 * Runs HTTP requests on a small pool of worker threads and hands their answers to the main thread.
 * Send queues a shared RequestState and returns a handle; a worker takes the state, performs the
 * transfer and passes the response to Deliver, which posts it to the main-thread queue or, in
 * lockstep, holds it until AwaitAnswers. The pool's mutex guards the queue, the counters and the
 * held answers. A request's released flag, set by its handle or at shutdown, keeps a callback that
 * has not run yet from running.
 */
#include "platform/http.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/http/http_transfer.h"
#include "platform/http/http_url.h"
#include "platform/http/http_watchdog.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace http_detail {
struct RequestState {
    HttpRequest request;
    HttpCallback callback;
    std::uint64_t sequence = 0;   // order of sending
    bool download = false;        // a body into a file: answered when it ends, never held for lockstep
    std::atomic<bool> released{false};
    bool done = false;   // main thread only
    HttpResponse response;
};
}  // namespace http_detail

using http_detail::RequestState;

namespace {
constexpr std::string_view kHttpTag = "Http";
}  // namespace

struct HttpClient::Pool {
    Pool(MainThreadQueue& main, Logger& logger) : mainThread(main), log(logger) {}

    void Work();
    void StartWorker() { workers.emplace_back([this] { Work(); }); }
    void Deliver(const std::shared_ptr<RequestState>& state, HttpResponse response);
    void Post(const std::shared_ptr<RequestState>& state, HttpResponse response);
    void PostHeldInSendOrder();
    void MarkAnswered();

    struct HeldAnswer {
        std::shared_ptr<RequestState> state;
        HttpResponse response;
    };

    MainThreadQueue& mainThread;
    Logger& log;
    http_detail::HttpWatchdog watchdog;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable answered;
    std::size_t unanswered = 0;   // sent and neither posted nor skipped yet
    std::uint64_t sent = 0;
    bool lockstep = false;
    std::vector<HeldAnswer> held;   // in lockstep, answers waiting for the next AwaitAnswers
    std::deque<std::shared_ptr<RequestState>> queue;
    std::vector<std::weak_ptr<RequestState>> outstanding;   // to silence them all at shutdown
    std::size_t idleWorkers = 0;
    bool stopping = false;
    std::vector<std::thread> workers;   // main thread only
};

void HttpClient::Pool::Work()
{
    for (;;) {
        std::shared_ptr<RequestState> state;
        {
            std::unique_lock lock(mutex);
            ++idleWorkers;
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            --idleWorkers;
            // Stopping wins over a queue that still has requests, so those are dropped unsent at
            // shutdown.
            if (stopping) return;
            state = std::move(queue.front());
            queue.pop_front();
        }
        // A request released while queued is not sent, but it still reaches MarkAnswered below;
        // otherwise AwaitAnswers would go on waiting for it.
        if (!state->released) {
            HttpResponse response = http_detail::PerformTransfer(state->request, watchdog);
            if (state->request.onWorker && !state->released) state->request.onWorker(response);
            Deliver(state, std::move(response));
        }
        // Comes after Deliver, so once the count reaches zero the lockstep answers are already in
        // held. Send does not count downloads, so counting one down here would take the unsigned
        // count below zero.
        if (!state->download) MarkAnswered();
    }
}

void HttpClient::Pool::MarkAnswered()
{
    {
        std::lock_guard lock(mutex);
        --unanswered;
    }
    answered.notify_all();
}

void HttpClient::Pool::Deliver(const std::shared_ptr<RequestState>& state, HttpResponse response)
{
    if (!response.ok() && !response.notModified())
        log.Info(std::string(http_detail::MethodName(state->request.method)) + " " +
                     http_detail::LoggedUrl(state->request.url) + " failed: " + response.errorText,
                 kHttpTag);
    {
        std::lock_guard lock(mutex);
        if (lockstep && !state->download) {
            held.push_back({state, std::move(response)});
            return;
        }
    }
    Post(state, std::move(response));
}

void HttpClient::Pool::Post(const std::shared_ptr<RequestState>& state, HttpResponse response)
{
    // The task owns the state and not the pool, so it can still run after the client is gone. The
    // flag is read again because the handle may have been dropped since the worker looked. done is
    // set before the callback, so the handle already shows the response inside it.
    mainThread.Post([state, delivered = std::move(response)]() mutable {
        if (state->released) return;
        state->response = std::move(delivered);
        state->done = true;
        if (state->callback) state->callback(state->response);
    });
}

// Workers finish in whatever order the wall clock gives; the game sees their answers in the order it asked.
void HttpClient::Pool::PostHeldInSendOrder()
{
    std::vector<HeldAnswer> answers;
    {
        std::lock_guard lock(mutex);
        answers.swap(held);
    }
    // Sequence numbers are unique, so there are no ties: answers held as 2, 0, 1 are posted as 0,
    // 1, 2.
    std::sort(answers.begin(), answers.end(),
              [](const HeldAnswer& a, const HeldAnswer& b) { return a.state->sequence < b.state->sequence; });
    for (HeldAnswer& answer : answers) Post(answer.state, std::move(answer.response));
}

HttpClient::HttpClient(MainThreadQueue& mainThread, Logger& log, std::size_t workerCount)
    : pool(std::make_unique<Pool>(mainThread, log))
{
    workerCount = std::clamp<std::size_t>(workerCount, 1, kMostWorkers);
    for (std::size_t i = 0; i < workerCount; ++i) pool->StartWorker();
}

HttpClient::~HttpClient()
{
    {
        // stopping changes under the mutex because a worker that had just found it false, but was
        // not yet asleep, would otherwise miss the notification.
        std::lock_guard lock(pool->mutex);
        pool->stopping = true;
        for (const std::weak_ptr<RequestState>& weak : pool->outstanding)
            if (const std::shared_ptr<RequestState> state = weak.lock()) state->released = true;
    }
    // Breaks off the transfers under way, since join has to wait until each worker returns from
    // its own.
    pool->watchdog.StopAll();
    pool->wake.notify_all();
    for (std::thread& worker : pool->workers) worker.join();
}

HttpRequestHandle HttpClient::Send(HttpRequest request, HttpCallback callback)
{
    auto state = std::make_shared<RequestState>();
    state->request = std::move(request);
    state->callback = std::move(callback);
    state->download = state->request.download();
    bool allBusy = false;
    {
        std::lock_guard lock(pool->mutex);
        std::erase_if(pool->outstanding, [](const std::weak_ptr<RequestState>& weak) { return weak.expired(); });
        state->sequence = pool->sent++;
        pool->outstanding.push_back(state);
        pool->queue.push_back(state);
        if (!state->download) ++pool->unanswered;
        // The new request is already in the queue here: two idle workers and three queued requests
        // call for another thread, two and two do not.
        allBusy = pool->idleWorkers < pool->queue.size();
    }
    if (allBusy && pool->workers.size() < kMostWorkers) pool->StartWorker();
    pool->wake.notify_one();
    return HttpRequestHandle(std::move(state));
}

void HttpClient::AnswerInLockstep()
{
    std::lock_guard lock(pool->mutex);
    pool->lockstep = true;
}

// Blocks until the requests counted by Send are finished, then posts what was held; the callbacks
// run only when the main-thread queue runs its tasks. Downloads are not waited for.
void HttpClient::AwaitAnswers()
{
    {
        std::unique_lock lock(pool->mutex);
        pool->answered.wait(lock, [this] { return pool->stopping || pool->unanswered == 0; });
    }
    pool->PostHeldInSendOrder();
}

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<RequestState> requestState) : state(std::move(requestState)) {}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept
{
    if (this != &other) {
        Release();
        state = std::move(other.state);
    }
    return *this;
}

HttpRequestHandle::~HttpRequestHandle() { Release(); }

// Only sets a flag: a transfer already under way runs on, and its answer is dropped.
void HttpRequestHandle::Release()
{
    if (state) state->released = true;
    state.reset();
}

// Lets go without setting released, so the callback still runs, though this handle can no longer
// show the response.
void HttpRequestHandle::Detach() { state.reset(); }

bool HttpRequestHandle::isDone() const { return state && state->done; }

const HttpResponse* HttpRequestHandle::response() const { return isDone() ? &state->response : nullptr; }

// Compares names without regard to case and returns the first match, or null. The pointer leads
// into entries, so it holds only while they stay unchanged.
const std::string* HttpHeaders::Find(std::string_view name) const
{
    for (const auto& [key, value] : entries) {
        if (key.size() != name.size()) continue;
        const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i) same = lower(key[i]) == lower(name[i]);
        if (same) return &value;
    }
    return nullptr;
}
