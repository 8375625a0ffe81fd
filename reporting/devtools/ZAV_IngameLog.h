// The log console's capture: every engine line, from whichever thread logged it, handed on as `NewLog` on that
// thread. Errors and exceptions also join `error_output`, the console's error badge. The only state shared with
// the logging threads is that list, under its own lock.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/log.h"

class ZAV_IngameLog : public Component {
public:
    // Raised on the thread that logged; listeners must only hand the line over. Listeners join and leave
    // through the two calls below, which take the same lock as the raise, with explicit keys: the logging
    // thread then never looks an object up.
    static inline Event<std::string, LogType> NewLog;
    static void AddNewLogListener(EventKey key, std::function<void(std::string, LogType)> handler);
    static void RemoveNewLogListener(EventKey key);

    void HandleLog(const std::string& logString, const std::string& stackTrace, LogType type);
    int GetNumErrors() const;
    void ClearError();
    std::vector<std::string> ErrorOutput() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::mutex newLogMutex;
    mutable std::mutex errorMutex;
    std::vector<std::string> error_output;
    int callbackId = -1;
};
