/*
 * Answers initialisation through the main-thread queue alone, with no path that fails. Initialize
 * queues the callback and posts a task, unless one is already due to answer; that task sets the
 * state and then calls everyone waiting. Once initialised, the state stays so and later calls just
 * post again.
 */
#include "platform/online_services.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/main_thread.h"

namespace {
class LocalOnlineServices final : public OnlineServices {
public:
    explicit LocalOnlineServices(MainThreadQueue& queue) : mainThread(queue) {}
    ~LocalOnlineServices() override { *alive = false; }

    OnlineServicesState State() const override { return state; }

    void Initialize(InitializeDone done) override
    {
        waiting.push_back(std::move(done));
        if (state == OnlineServicesState::Initializing) return;
        if (state == OnlineServicesState::Uninitialized) state = OnlineServicesState::Initializing;
        mainThread.Post([this, guard = alive] {
            if (*guard) Answer();
        });
    }

private:
    void Answer()
    {
        state = OnlineServicesState::Initialized;
        // Swapping the list out first lets a callback call Initialize again without changing the
        // list under this loop.
        for (InitializeDone& done : std::exchange(waiting, {})) {
            if (done) done({});
        }
    }

    MainThreadQueue& mainThread;
    OnlineServicesState state = OnlineServicesState::Uninitialized;
    std::vector<InitializeDone> waiting;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
}  // namespace

std::unique_ptr<OnlineServices> MakeLocalOnlineServices(MainThreadQueue& mainThread)
{
    return std::make_unique<LocalOnlineServices>(mainThread);
}
