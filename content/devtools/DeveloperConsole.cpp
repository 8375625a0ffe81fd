/*
 * Builds the in-game log console: a toggle button, a window with four scrolling pages, and a bar
 * of tab buttons with Clear at its end. The builder only creates the objects and wires them up;
 * the console component receives references to the pages, template lines, tab marks and buttons,
 * and its methods answer the clicks.
 */
#include "content/devtools/DeveloperConsole.h"

#include <string>

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "reporting/devtools/UI_ZAV_IngameLog.h"
#include "reporting/devtools/ZAV_IngameLog.h"

namespace {
// What the console needs from a page: the list to scroll and the line that serves as template.
struct ConsolePage {
    Ref<ScrollRect> list;
    Ref<Text> line;
};

// One page: a masked scroll list whose content stacks the lines, with its hidden template line first.
ConsolePage BuildConsolePage(GameObject& window, const std::string& name)
{
    Engine& engine = window.engine();
    GameObject& view = engine.CreateGameObject(name + "Tab", window.transform());
    // Each page takes the same area, ending at 0.88, just under the tab buttons that start at 0.9.
    Span(view, {0.01f, 0.02f}, {0.99f, 0.88f});
    view.AddComponent<RectMask2D>();
    GameObject& content = engine.CreateGameObject(name + "Content", view.transform());
    RectTransform& contentRect = content.AddComponent<RectTransform>();
    // Anchored and pivoted at the top edge, the content keeps its top in place and grows downwards
    // as lines are added. The zero width delta makes it as wide as the view.
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0.0f, 0.0f});
    VerticalLayoutGroup& stack = content.AddComponent<VerticalLayoutGroup>();
    stack.childForceExpandHeight = false;
    stack.spacing = 4.0f;
    // The height follows the stacked lines, which gives the scroll list its range; the size delta
    // set above is only a start.
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.content = contentRect;
    scroll.horizontal = false;
    GameObject& lineObject = engine.CreateGameObject(name + "Line", content.transform());
    lineObject.AddComponent<RectTransform>().SetSizeDelta({0.0f, 30.0f});
    Text& line = lineObject.AddComponent<Text>();
    line.SetFontSize(UiTheme::kTypeCaption);
    line.SetSupportRichText(true);
    line.SetColor(UiTheme::kText);
    return {scroll, line};
}
}  // namespace

void BuildDeveloperConsole(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    root.AddComponent<ZAV_IngameLog>();
    UI_ZAV_IngameLog& console = root.AddComponent<UI_ZAV_IngameLog>();

    // The toggle sits on the root, below the window's lower edge at 0.11, so the window neither
    // contains nor covers it.
    Button& toggle = DeveloperSpanButton(root, "LogToggleButton", "Log", {0.88f, 0.02f}, {0.99f, 0.09f});
    toggle.onClick.Add(&console, &UI_ZAV_IngameLog::ToggleWindow);
    // The toggle's own image and caption double as the error alert.
    console.errorAlert = toggle.GetComponent<Image>();
    console.errorAlertText = toggle.GetComponentInChildren<Text>();

    GameObject& window = Box(root, "LogWindow", {0.02f, 0.11f}, {0.98f, 0.98f}, Color(0.0f, 0.0f, 0.0f, 0.85f));
    console.window = window;
    const ConsolePage log = BuildConsolePage(window, "Log");
    const ConsolePage error = BuildConsolePage(window, "Error");
    const ConsolePage all = BuildConsolePage(window, "All");
    const ConsolePage event = BuildConsolePage(window, "Event");
    console.logTab = log.list;
    console.errorTab = error.list;
    console.allTab = all.list;
    console.eventTab = event.list;
    console.logText = log.line;
    console.errorText = error.line;
    console.allText = all.line;
    console.eventText = event.line;

    // One row per tab: the handler to call and the console field that takes the tab's mark. Both
    // are member pointers, so the table is tied to no particular console and can be static.
    struct TabButton {
        const char* name;
        const char* caption;
        void (UI_ZAV_IngameLog::*click)();
        Ref<GameObject> UI_ZAV_IngameLog::*mark;
    };
    static const TabButton kTabs[] = {
        {"LogTabButton", "Log", &UI_ZAV_IngameLog::LogsTabClick, &UI_ZAV_IngameLog::tab_selectedTab},
        {"ErrorTabButton", "Error", &UI_ZAV_IngameLog::ErrorsTabClick, &UI_ZAV_IngameLog::error_selectedTab},
        {"AllTabButton", "All", &UI_ZAV_IngameLog::AllTabClick, &UI_ZAV_IngameLog::all_selectedTab},
        {"EventTabButton", "#EVENT_", &UI_ZAV_IngameLog::EventsTabClick, &UI_ZAV_IngameLog::event_selectedTab},
    };
    // The tab bar along the window's top: the four pages, then Clear.
    constexpr float kSlot = 0.2f;
    // Five slots of 0.2 fill the bar: the tabs start at 0, 0.2, 0.4 and 0.6, which leaves 0.8 for
    // Clear. The 0.005 taken off each side makes the gaps.
    float left = 0.0f;
    for (const TabButton& tab : kTabs) {
        Button& button = DeveloperSpanButton(window, tab.name, tab.caption, {left + 0.005f, 0.9f}, {left + kSlot - 0.005f, 0.99f});
        button.onClick.Add(&console, tab.click);
        // A thin strip along the button's lower edge marks the tab.
        GameObject& mark = Box(button.gameObject(), "Selected", {0.0f, 0.0f}, {1.0f, 0.08f}, UiTheme::kPrimary);
        console.*tab.mark = mark;
        // The event tab alone also hands its caption to the console.
        if (tab.mark == &UI_ZAV_IngameLog::event_selectedTab) console.eventTextButton = button.GetComponentInChildren<Text>();
        console.buttons.emplace_back(button.gameObject());
        left += kSlot;
    }
    Button& clear = DeveloperSpanButton(window, "LogClearButton", "Clear", {left + 0.005f, 0.9f}, {left + kSlot - 0.005f, 0.99f});
    // The handler holds the console by reference, so the component must live as long as this
    // button can be clicked.
    clear.onClick.Add(window, 1, [&console] { console.ClearClick(); });
    // Clear goes in last, after the four tabs in table order.
    console.buttons.emplace_back(clear.gameObject());
}
