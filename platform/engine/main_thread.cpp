/*
 * Collects work from other threads and runs it, in posting order, on whichever thread calls Drain.
 */
#include "platform/main_thread.h"

void MainThreadQueue::Post(std::function<void()> work)
{
    std::lock_guard lock(mutex);
    posted.push_back(std::move(work));
}

void MainThreadQueue::Drain()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // Work runs outside the lock, so it may call Post; what it posts waits for the next Drain.
        batch.swap(posted);
    }
    for (auto& work : batch) work();
}

std::size_t MainThreadQueue::Pending() const
{
    std::lock_guard lock(mutex);
    return posted.size();
}
