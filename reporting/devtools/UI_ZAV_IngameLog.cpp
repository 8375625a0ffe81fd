/*
 * Draws captured log lines as text objects and switches between the four pages. OnNewLog runs on
 * the logging thread and only queues; Update then empties the queue, and UpdateLog adds each line
 * to the pages it belongs to. UpdateUI derives the visible page, the tab marks, the badge and the
 * filter caption from `opened`, `currentLogType`, `customFilter` and the capture's error count, so
 * whatever changes one of these calls it afterwards. The drawn objects are themselves the store of
 * past lines: PageLines and UpdateFilter read them back from the page's content.
 */
#include "reporting/devtools/UI_ZAV_IngameLog.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/transform.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "reporting/devtools/ZAV_IngameLog.h"

namespace {
const Color kIngameLogAlertRed{1.0f, 0.0f, 0.0f, 1.0f};

std::string IngameLogTag(const char* colour, const std::string& name, const char* tabs)
{
    return std::string("<color=") + colour + ">" + name + "</color>" + tabs;
}

// The texts of the lines under a page's content, oldest first; with the template or without.
std::vector<std::string> IngameLogLinesBeside(const Text& pageTemplate, bool withTemplate)
{
    std::vector<std::string> lines;
    const Transform* content = pageTemplate.transform().parent();
    if (!content) return lines;
    for (int i = 0; i < content->childCount(); ++i) {
        GameObject& line = content->GetChild(i)->gameObject();
        // A destroyed line can still be listed under the content for a while. Without this check,
        // lines just cleared would be read back.
        if (line.isPendingDestroy()) continue;
        if (!withTemplate && &line == &pageTemplate.gameObject()) continue;
        if (const Text* text = line.GetComponent<Text>()) lines.push_back(text->text());
    }
    return lines;
}
}  // namespace

std::string UI_ZAV_IngameLog::Header(LogType type)
{
    switch (type) {
    case LogType::Error: return IngameLogTag("#ff0000ff", "Error", "\t\t\t");
    case LogType::Assert: return IngameLogTag("#add8e6ff", "Assert", "\t\t\t");
    case LogType::Warning: return IngameLogTag("#ffff00ff", "Warning", "\t");
    case LogType::Log: return IngameLogTag("#add8e6ff", "Log", "\t\t\t");
    case LogType::Exception: return IngameLogTag("#ff0000ff", "Exception", "\t\t\t");
    }
    // Reached only by a value outside the cases above, which is shown under its own name in the
    // colour of Log.
    return IngameLogTag("#add8e6ff", LogTypeName(type), "\t\t\t");
}

void UI_ZAV_IngameLog::OnEnable()
{
    // The handler captures `this` and may run on another thread, so OnDisable has to remove it
    // under the same key.
    ZAV_IngameLog::AddNewLogListener(EventKey::Explicit(this),
                                     [this](std::string text, LogType type) { OnNewLog(std::move(text), type); });
}

void UI_ZAV_IngameLog::OnDisable()
{
    ZAV_IngameLog::RemoveNewLogListener(EventKey::Explicit(this));
}

void UI_ZAV_IngameLog::Start()
{
    currentLogType = UI_LogTypes::Error;
    inGameLog = GetComponent<ZAV_IngameLog>();
    ShowWindowParts();
    for (const Ref<Text>& line : {logText, errorText, allText, eventText}) {
        // Hides the templates only. AddLine builds a new object and does not copy the inactive
        // flag.
        if (line) line->gameObject().SetActive(false);
    }
    // Must come before UpdateUI, which paints the badge either red or in this saved colour.
    if (errorAlert) originalColor = errorAlert->color();
    UpdateUI();
}

void UI_ZAV_IngameLog::Update()
{
    CreateTextsFromLog();
}

void UI_ZAV_IngameLog::OnNewLog(std::string logString, LogType type)
{
    std::lock_guard lock(cachedMutex);
    cachedLogs.push_back({std::move(logString), type});
}

std::vector<UI_ZAV_IngameLog::InfoLog> UI_ZAV_IngameLog::TakePendingLogs()
{
    std::vector<InfoLog> pending;
    std::lock_guard lock(cachedMutex);
    // The swap empties the queue in one step, and the lock is released on return, before any
    // drawing. Logging threads wait only briefly, and a line logged while the batch is drawn joins
    // the next batch instead of locking the mutex twice.
    pending.swap(cachedLogs);
    return pending;
}

void UI_ZAV_IngameLog::CreateTextsFromLog()
{
    for (const InfoLog& line : TakePendingLogs()) UpdateLog(line.text, line.type);
}

void UI_ZAV_IngameLog::UpdateLog(const std::string& logString, LogType type)
{
    // Every line goes to the All page. Errors and exceptions also go to Error, plain logs to Log,
    // and a message containing the filter to Event. Warnings and asserts therefore appear only
    // under All unless the filter matches. The filter is tested against the message without its
    // header.
    const std::string line = Header(type) + logString;
    AddLine(allText, line);
    if (type == LogType::Error || type == LogType::Exception) AddLine(errorText, line);
    if (type == LogType::Log) AddLine(logText, line);
    if (logString.find(customFilter) != std::string::npos) AddLine(eventText, line);
    UpdateUI();
}

// A copy of the page's template line, beside it: the same rectangle and text settings, the new text.
void UI_ZAV_IngameLog::AddLine(const Ref<Text>& page, const std::string& line)
{
    const Text* pageTemplate = page.get();
    // A page without a template, or a template without a parent, drops the line.
    if (!pageTemplate) return;
    const GameObject& original = pageTemplate->gameObject();
    Transform* content = pageTemplate->transform().parent();
    if (!content) return;
    GameObject& copy = engine().CreateGameObject(original.name() + "(Clone)", *content);
    if (const RectTransform* shape = original.GetComponent<RectTransform>()) {
        RectTransform& rect = copy.AddComponent<RectTransform>();
        rect.SetAnchors(shape->anchorMin(), shape->anchorMax());
        rect.SetPivot(shape->pivot());
        rect.SetSizeDelta(shape->sizeDelta());
    }
    Text& text = copy.AddComponent<Text>();
    text.SetFontSize(pageTemplate->fontSize());
    text.SetFont(pageTemplate->font());
    text.SetColor(pageTemplate->color());
    text.SetAlignment(pageTemplate->alignment());
    text.SetSupportRichText(pageTemplate->supportRichText());
    text.SetText(line);
}

void UI_ZAV_IngameLog::UpdateUI()
{
    for (UI_LogTypes page : {UI_LogTypes::Log, UI_LogTypes::Error, UI_LogTypes::All, UI_LogTypes::Event}) {
        if (ScrollRect* list = PageList(page)) list->gameObject().SetActive(page == currentLogType);
    }
    // Without a capture component the count is 0, so the badge stays in its normal colour.
    const int errors = inGameLog ? inGameLog->GetNumErrors() : 0;
    // With 3 errors the closed window's button turns red and reads "3"; with none it reads "Log".
    // While the window is open it reads "close" in the saved colour, whatever the count.
    if (errorAlert) errorAlert->SetColor(opened || errors == 0 ? originalColor : kIngameLogAlertRed);
    if (errorAlertText) errorAlertText->SetText(opened ? "close" : errors == 0 ? "Log" : std::to_string(errors));
    const std::pair<const Ref<GameObject>&, UI_LogTypes> marks[] = {{error_selectedTab, UI_LogTypes::Error},
                                                                    {tab_selectedTab, UI_LogTypes::Log},
                                                                    {all_selectedTab, UI_LogTypes::All},
                                                                    {event_selectedTab, UI_LogTypes::Event}};
    for (const auto& [mark, page] : marks) {
        if (mark) mark->SetActive(page == currentLogType);
    }
    if (eventTextButton) eventTextButton->SetText(customFilter);
}

void UI_ZAV_IngameLog::ToggleWindow()
{
    opened = !opened;
    ShowWindowParts();
    UpdateUI();
}

void UI_ZAV_IngameLog::ShowWindowParts()
{
    if (window) window->SetActive(opened);
    for (const Ref<GameObject>& button : buttons) {
        if (button) button->SetActive(opened);
    }
    // These are the counterparts of `buttons`, shown just while the window is closed.
    for (const Ref<GameObject>& button : fakeButtons) {
        if (button) button->SetActive(!opened);
    }
}

void UI_ZAV_IngameLog::ShowTab(UI_LogTypes type)
{
    currentLogType = type;
    // Keeps the horizontal scroll and sets the vertical one to 0, so every tab opens at the same
    // end of its list.
    if (ScrollRect* list = PageList(type)) list->SetNormalizedPosition({list->horizontalNormalizedPosition(), 0.0f});
    UpdateUI();
}

void UI_ZAV_IngameLog::LogsTabClick() { ShowTab(UI_LogTypes::Log); }
void UI_ZAV_IngameLog::ErrorsTabClick() { ShowTab(UI_LogTypes::Error); }
void UI_ZAV_IngameLog::AllTabClick() { ShowTab(UI_LogTypes::All); }
void UI_ZAV_IngameLog::EventsTabClick() { ShowTab(UI_LogTypes::Event); }

void UI_ZAV_IngameLog::ClearClick()
{
    for (UI_LogTypes page : {UI_LogTypes::All, UI_LogTypes::Error, UI_LogTypes::Event, UI_LogTypes::Log}) {
        ClearClick(page);
    }
}

void UI_ZAV_IngameLog::ClearClick(UI_LogTypes logType)
{
    if (Text* pageTemplate = PageTemplate(logType); pageTemplate && pageTemplate->transform().parent()) {
        const Transform& content = *pageTemplate->transform().parent();
        // Counts down so that the indices still to visit stay valid even if a destroyed child
        // leaves the list at once.
        for (int i = content.childCount() - 1; i >= 0; --i) {
            GameObject& line = content.GetChild(i)->gameObject();
            // The template must survive, since AddLine reads its settings and finds the content
            // through it.
            if (&line != &pageTemplate->gameObject()) engine().Destroy(line);
        }
    }
    // Only clearing the Error page resets the capture's count; clearing another page leaves the
    // badge alone.
    if (logType == UI_LogTypes::Error && inGameLog) inGameLog->ClearError();
    UpdateUI();
}

void UI_ZAV_IngameLog::UpdateFilter(const std::string& newFilter)
{
    engine().log().Info("Updaet filter " + newFilter);
    customFilter = newFilter;
    // The new filter is set and the old matches are removed before the page is rebuilt from All.
    // Lines already cleared from All cannot come back.
    ClearClick(UI_LogTypes::Event);
    if (const Text* all = allText.get()) {
        // The texts are collected before the loop adds objects. They already carry their headers,
        // so they are added unchanged.
        for (const std::string& line : IngameLogLinesBeside(*all, true)) {
            if (line.find(customFilter) != std::string::npos) AddLine(eventText, line);
        }
    }
    // Opens the Event page and, through UpdateUI, refreshes the filter caption.
    EventsTabClick();
}

std::vector<std::string> UI_ZAV_IngameLog::PageLines(UI_LogTypes page) const
{
    const Text* pageTemplate = PageTemplate(page);
    return pageTemplate ? IngameLogLinesBeside(*pageTemplate, false) : std::vector<std::string>{};
}

Text* UI_ZAV_IngameLog::PageTemplate(UI_LogTypes page) const
{
    switch (page) {
    case UI_LogTypes::Log: return logText.get();
    case UI_LogTypes::Error: return errorText.get();
    case UI_LogTypes::All: return allText.get();
    case UI_LogTypes::Event: return eventText.get();
    }
    // A null page, whether unknown or unassigned, is checked for by each caller.
    return nullptr;
}

ScrollRect* UI_ZAV_IngameLog::PageList(UI_LogTypes page) const
{
    switch (page) {
    case UI_LogTypes::Log: return logTab.get();
    case UI_LogTypes::Error: return errorTab.get();
    case UI_LogTypes::All: return allTab.get();
    case UI_LogTypes::Event: return eventTab.get();
    }
    return nullptr;
}
