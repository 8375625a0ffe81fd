/*
 * Adds the cloud service and, in a developer build, a panel of test buttons for it. The
 * CloudTestPanel component listens to the developer options panel's visibility event and shows or
 * hides the buttons with it. The buttons act on the CloudTest and SER_TriggerCloudPopups
 * components, which sit on the panel itself.
 */
#include "content/setup/CloudTestPanel.h"

#include <string>

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/BuildFlavour.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "playerdata/SER_TriggerCloudPopups.h"
#include "playerdata/cloud/CloudManager.h"
#include "playerdata/cloud/CloudTest.h"
#include "reporting/devtools/DebugOptionsPanel.h"

namespace {
constexpr int kCloudTestPanelSortingOrder = 991;   // over the scenes' interface, beside the notifications panel

void BuildCloudTestPanel(GameObject& object)
{
    GameObject& panel = object.engine().CreateGameObject("CloudTestPanel", object.transform());
    Stretched(panel);
    panel.AddComponent<Canvas>().SetSortingOrder(kCloudTestPanelSortingOrder);
    panel.AddComponent<GraphicRaycaster>();
    CloudTest& test = panel.AddComponent<CloudTest>();
    SER_TriggerCloudPopups& popups = panel.AddComponent<SER_TriggerCloudPopups>();
    GameObject& body = Box(panel, "Body", {0.8f, 0.2f}, {0.995f, 0.8f}, UiTheme::kCard);   // clear of the popups
    GameObject& column = object.engine().CreateGameObject("Buttons", body.transform());
    Span(column, {0.04f, 0.03f}, {0.96f, 0.97f});
    VerticalLayoutGroup& layout = column.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 6.0f;
    // Returns the new button's click event, so each line below makes a button and binds it. All
    // spans are the full column, since the layout group does the placing.
    const auto button = [&column](const char* name, const char* caption) -> Event<>& {
        return DeveloperSpanButton(column, name, caption, {0.0f, 0.0f}, {1.0f, 1.0f}).onClick;
    };
    button("CloudTestSaveButton", "Upload the cloud copy").Add(&test, &CloudTest::SaveButton);
    button("CloudTestLoadButton", "Load").Add(&test, &CloudTest::LoadButton);
    button("CloudTestResolveButton", "Take the cloud copy").Add(&test, &CloudTest::ResolveConflictWithCloudButton);
    button("CloudTestDeleteButton", "Delete the cloud copy").Add(&test, &CloudTest::DeleteCloud);
    // The keys 0 and 1 tell apart the two lambdas that share the popups object.
    button("CloudTestAdvancedPopupButton", "Popup: more advanced game")
        .Add(EventKey::Explicit(&popups, 0), [&popups] { popups.ShowMeWhatYouGot(false); });
    button("CloudTestAccountPopupButton", "Popup: another account")
        .Add(EventKey::Explicit(&popups, 1), [&popups] { popups.ShowMeWhatYouGot(true); });
    panel.SetActive(false);
    // The component sits on the parent, not on the hidden panel, because an inactive object would
    // not get OnEnable and could never show itself.
    object.AddComponent<CloudTestPanel>().panel = panel;
}
}  // namespace

void CloudTestPanel::Show(bool visible)
{
    if (panel) panel->SetActive(visible);
}

void CloudTestPanel::OnEnable()
{
    // Removing first keeps a single subscription, even if this one is already there.
    DebugOptionsPanel::PanelVisibilityChanged.Remove(this, &CloudTestPanel::Show);
    DebugOptionsPanel::PanelVisibilityChanged.Add(this, &CloudTestPanel::Show);
}

void CloudTestPanel::OnDisable()
{
    DebugOptionsPanel::PanelVisibilityChanged.Remove(this, &CloudTestPanel::Show);
    // No more events arrive after the removal, so the panel is closed here rather than left open.
    Show(false);
}

void AddCloudManager(GameObject& object)
{
    object.AddComponent<CloudManager>();
    if (IsDeveloperBuild()) BuildCloudTestPanel(object);
}
