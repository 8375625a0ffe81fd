// The local-notification facade. This build schedules no local notifications: every call does nothing.
#pragma once

#include <string>

class ZavLocalNotification {
public:
    static void Init() {}
    static void SetupNotification(int, const std::string&, const std::string&, const std::string&, const std::string&,
                                  int)
    {
    }
    static void SetupExpandableNotification(int, const std::string&, const std::string&, const std::string&,
                                            const std::string&, int)
    {
    }
    static void CancelNotification(int) {}
    static void CancelAllNotifications() {}
    static void HideAllNotifications() {}
};
