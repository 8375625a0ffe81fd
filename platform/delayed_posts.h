// platform/delayed_posts.h: work for the main thread that waits for a clock. Each piece re-posts itself at every
// drain until its due time has come, so it still runs between frames; what is left when its owner goes is dropped.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/main_thread.h"

class DelayedPosts {
public:
    // Without a clock every piece is due at once, at the next drain.
    DelayedPosts(MainThreadQueue& queue, std::function<double()> clock) : mainThread(queue), now(std::move(clock)) {}
    ~DelayedPosts() { *alive = false; }
    DelayedPosts(const DelayedPosts&) = delete;
    DelayedPosts& operator=(const DelayedPosts&) = delete;

    double Now() const { return now ? now() : 0.0; }
    void After(double seconds, std::function<void()> work)
    {
        Schedule(Now() + seconds, std::make_shared<std::function<void()>>(std::move(work)));
    }

private:
    void Schedule(double due, std::shared_ptr<std::function<void()>> work)
    {
        mainThread.Post([this, due, work, guard = alive] {
            if (!*guard) return;
            if (Now() < due) {
                Schedule(due, work);
                return;
            }
            (*work)();
        });
    }

    MainThreadQueue& mainThread;
    std::function<double()> now;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
