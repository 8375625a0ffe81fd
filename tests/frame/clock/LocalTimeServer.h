// A stand-in for the time servers and the reachability page on 127.0.0.1, port 0: "/time1" and "/time2"
// answer with the date header set here (or none), or not before they are let go while held; "/page" with the
// status set here, or not at all while hanging. Arrivals are counted per path.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "RunUntil.h"

class LocalTimeServer {
public:
    LocalTimeServer()
    {
        for (const char* path : {"/time1", "/time2"}) {
            server.Get(path, [this, path](const httplib::Request&, httplib::Response& response) {
                Count(path);
                std::unique_lock lock(mutex);
                released.wait(lock, [this] { return !holdingTime; });
                if (!date.empty()) response.set_header("date", date);
                response.status = 200;
            });
        }
        server.Get("/page", [this](const httplib::Request&, httplib::Response& response) {
            Count("/page");
            std::unique_lock lock(mutex);
            released.wait(lock, [this] { return !hanging; });
            response.status = pageStatus;
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the listening loop runs would be missed, and the loop would then never end.
        EXPECT_TRUE(RunUntil([this] { return server.is_running(); }, 5.0)) << "the time server did not start";
    }
    ~LocalTimeServer()
    {
        SetHanging(false);
        HoldTimeReplies(false);
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    void SetDate(std::string value)
    {
        std::lock_guard lock(mutex);
        date = std::move(value);
    }
    void SetPageStatus(int status)
    {
        std::lock_guard lock(mutex);
        pageStatus = status;
    }
    void SetHanging(bool value)
    {
        {
            std::lock_guard lock(mutex);
            hanging = value;
        }
        released.notify_all();
    }
    // While held, a time request stays in flight until the test lets it go: the test, not the speed of the
    // client's worker, decides on which frame its reply arrives.
    void HoldTimeReplies(bool value)
    {
        {
            std::lock_guard lock(mutex);
            holdingTime = value;
        }
        released.notify_all();
    }
    int Hits(const std::string& path)
    {
        std::lock_guard lock(mutex);
        return hits[path];
    }
    // Arrivals come from the client's worker thread: wait a little for one to land.
    bool WaitForHits(const std::string& path, int count)
    {
        return RunUntil([&] { return Hits(path) >= count; }, 1.0);
    }

private:
    void Count(const std::string& path)
    {
        std::lock_guard lock(mutex);
        ++hits[path];
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    std::map<std::string, int> hits;
    std::string date;
    int pageStatus = 200;
    bool hanging = false;
    bool holdingTime = false;
};
