/*
 * Registers a builder under the navigation manager's resource prefix; each panel made from it gets
 * its captions stored on the LeaderboardPanel component and its close button tied to that same
 * component.
 */
#include "content/setup/LeaderboardScreens.h"

#include <string>

#include "content/ui/PopupPanel.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "platform/engine.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/social/LeaderboardPanel.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
void BuildLeaderboardPanel(GameObject& root)
{
    GameObject& panel = PopupPanel<LeaderboardPanel>(root, UiTheme::kPopupTall);
    auto& popup = *root.GetComponent<LeaderboardPanel>();
    // Anchors are fractions of the panel: the title starts at 0.86, just above the rows' top at
    // 0.84.
    popup.lbTitle = Caption(panel, "Title", {0.05f, 0.86f}, {0.95f, 0.97f}, UiTheme::kTypeLarge, TextAnchor::MiddleCenter);
    popup.lbRows = Caption(panel, "Rows", {0.1f, 0.22f}, {0.9f, 0.84f}, UiTheme::kTypeText, TextAnchor::UpperLeft);
    Button& close = ActionButton(panel, "LeaderboardCloseButton", "str_general_close", UiTheme::kCloseButton,
                                 UiTheme::kHighlight);
    close.onClick.Add(static_cast<NavPopUp*>(&popup), &NavPopUp::ClosePopup);
}
}  // namespace

void RegisterLeaderboardScreens(Engine& engine)
{
    const std::string name = std::string(UINavigationManager::kResourcePrefix) + "LeaderboardPanel";
    // A repeated call keeps the template already registered under this name.
    if (!engine.HasTemplate(name)) engine.RegisterTemplate(name, BuildLeaderboardPanel);
}
