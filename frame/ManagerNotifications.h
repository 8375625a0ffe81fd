// The start-up service of local notifications: it starts the facade, which schedules nothing in this build.
#pragma once

#include "frame/IManagerable.h"
#include "frame/Singleton.h"

class ManagerNotifications : public ZUNO::Singleton<ManagerNotifications>, public ManagerableBase {
public:
    static constexpr const char* Reward_ready = "Reward_ready";
    static constexpr const char* CIG_respawned = "CIG_respawned";
    static constexpr const char* smallIconName = "icon_0";
    static constexpr const char* largeIconName = "icon_1";

    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override {}
    void ApplicationResume() override {}
    void MyApplicationPause(bool) {}
};
