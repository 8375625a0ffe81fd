// The in-app purchase manager as a start-up service after the consent. Without a purchase service on this
// platform its start-up ends on the failure path: the game runs without purchases, the in-app status digit of
// the start-up stays 1 and InAppsAreReady is raised all the same, from the manager's frame.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "monetization/StoreItem.h"

class InAppsManager : public ZUNO::Singleton<InAppsManager>, public ManagerableBase {
public:
    static constexpr int kStatusDigit = 2;
    static inline const std::string Name = "InApps_";
    static inline const std::string Initialization = "Initialization state";

    static inline Event<> InAppsAreReady;
    // A purchase went through: the item bought and whether it was bought in this session.
    static inline Event<StoreItem, bool> PurchaseDone;

    InAppsManager();
    bool CanInitialize() override { return !initializing && !isInitialized; }
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override { isPaused = true; }
    void ApplicationResume() override { isPaused = false; }

    bool IsReady() const { return false; }

    bool initializing = false;
    bool isPaused = false;

protected:
    void Update() override;

private:
    void OnInitializeFailed();

    std::function<void()> onInitializeCached;
    std::deque<std::function<void()>> actionsOnResume;   // one per frame, never while paused
};
