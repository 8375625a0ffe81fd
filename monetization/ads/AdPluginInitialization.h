// The start-up of the ads network, as the ads owner sees it: the owner, the test devices the network serves
// test ads to, and the event raised once the network reports that it has started.
#pragma once

#include <string>
#include <vector>

#include "platform/event.h"

class ManagerAds;

namespace Refactor {

class AdPluginInitialization {
public:
    explicit AdPluginInitialization(ManagerAds& owner) : managerAds(owner) {}
    virtual ~AdPluginInitialization() = default;
    AdPluginInitialization(const AdPluginInitialization&) = delete;
    AdPluginInitialization& operator=(const AdPluginInitialization&) = delete;

    virtual AdPluginInitialization& Init() = 0;
    // Fills the test-device list (a setting; this build's machines are none of them).
    virtual void SetMediation() { testDevices = kTestDevices; }

    void AddListener_Initialization(EventKey key, std::function<void()> action) { onInitialize.Add(key, std::move(action)); }
    void RemoveListener_Initialization(EventKey key) { onInitialize.Remove(key); }
    const std::vector<std::string>& TestDevices() const { return testDevices; }

    static inline const std::vector<std::string> kTestDevices{"00000000000000000000000000000001",
                                                              "00000000000000000000000000000002"};

protected:
    Event<> onInitialize;
    ManagerAds& managerAds;
    std::vector<std::string> testDevices;
};

}  // namespace Refactor
