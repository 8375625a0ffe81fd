// The log console's window: four pages (Log, Error, All, Event), a toggle button that shows the error count in
// red while the window is closed, and a filter for the Event page. Lines arrive from any thread into
// `cachedLogs`, under its lock; they are drawn on the main thread at the next frame, in arrival order. Each
// drawn line is a copy of its page's hidden template line, placed beside it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/object.h"

class GameObject;
class Image;
class ScrollRect;
class Text;
class ZAV_IngameLog;

class UI_ZAV_IngameLog : public Component {
public:
    enum class UI_LogTypes { Log = 0, Error = 1, All = 2, Event = 3 };
    struct InfoLog {
        std::string text;
        LogType type = LogType::Log;
    };

    Ref<ZAV_IngameLog> inGameLog;
    Color originalColor;
    bool opened = false;
    UI_LogTypes currentLogType = UI_LogTypes::Error;
    Ref<ScrollRect> errorTab, logTab, allTab, eventTab;
    Ref<GameObject> error_selectedTab, tab_selectedTab, all_selectedTab, event_selectedTab;
    Ref<Text> logText, errorText, allText, eventText;
    Ref<GameObject> window;
    std::vector<Ref<GameObject>> buttons;
    std::vector<Ref<GameObject>> fakeButtons;
    Ref<Image> errorAlert;
    Ref<Text> errorAlertText;
    Ref<Text> eventTextButton;
    std::string customFilter = "#EVENT_";

    // Any thread: queues the line for the next frame.
    void OnNewLog(std::string logString, LogType type);
    void CreateTextsFromLog();
    // The hand-over: the lines captured since the last call, in arrival order, taken out under the lock.
    std::vector<InfoLog> TakePendingLogs();
    void UpdateLog(const std::string& logString, LogType type);
    void UpdateUI();
    void ToggleWindow();
    void LogsTabClick();
    void ErrorsTabClick();
    void AllTabClick();
    void EventsTabClick();
    void ClearClick();
    void ClearClick(UI_LogTypes logType);
    void UpdateFilter(const std::string& newFilter);

    // The line header of a log type: its name in the type's colour, then tabs.
    static std::string Header(LogType type);
    // The texts of a page's drawn lines, oldest first (its template excluded).
    std::vector<std::string> PageLines(UI_LogTypes page) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void ShowWindowParts();
    void ShowTab(UI_LogTypes type);
    void AddLine(const Ref<Text>& page, const std::string& line);
    Text* PageTemplate(UI_LogTypes page) const;
    ScrollRect* PageList(UI_LogTypes page) const;

    std::mutex cachedMutex;
    std::vector<InfoLog> cachedLogs;
};
