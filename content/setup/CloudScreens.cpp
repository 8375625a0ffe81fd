/*
 * Registers the builder of the cloud conflict popup under the navigation manager's resource
 * prefix. The builder lays out a message and one button, and hands both over to the
 * CloudConflictPanel component that PopupPanel has put on the root.
 */
#include "content/setup/CloudScreens.h"

#include <string>

#include "content/ui/PopupPanel.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "platform/engine.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/cloud/CloudConflictPanel.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
void BuildCloudConflictPanel(GameObject& root)
{
    GameObject& panel = PopupPanel<CloudConflictPanel>(root, UiTheme::kPopupWide);
    auto& popup = *root.GetComponent<CloudConflictPanel>();
    // The label gets no text here; the component holds it in lbInfo.
    popup.lbInfo = Caption(panel, "Info", {0.05f, 0.36f}, {0.95f, 0.92f}, UiTheme::kTypeLarge, TextAnchor::MiddleCenter);
    Button& accept = ActionButton(panel, "CloudConflictButton", "str_general_accept", UiTheme::kCloseButton,
                                  UiTheme::kHighlight);
    accept.onClick.Add(&popup, &CloudConflictPanel::DoButtonAction);
}
}  // namespace

void RegisterCloudScreens(Engine& engine)
{
    const std::string name = std::string(UINavigationManager::kResourcePrefix) + "CloudConflictPanel";
    // An existing template of this name is kept, so repeated registration is harmless.
    if (!engine.HasTemplate(name)) engine.RegisterTemplate(name, BuildCloudConflictPanel);
}
