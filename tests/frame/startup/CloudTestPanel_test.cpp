// The cloud save's developer panel: hidden until the developer options panel opens, and its popup buttons open
// the real cloud popup in the form they name.
#include "StartupFixture.h"
#include "content/setup/CloudScreens.h"
#include "content/setup/CloudTestPanel.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/cloud/CloudConflictPanel.h"
#include "reporting/devtools/DebugOptionsPanel.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// Finds a button below the root by its exact object name, or returns null. Inactive children are
// searched too, so a button is found whether or not its panel is showing.
Button* CloudTestPanelButton(GameObject& root, const std::string& name)
{
    for (Button* button : root.GetComponentsInChildren<Button>(true)) {
        if (button->gameObject().name() == name) return button;
    }
    return nullptr;
}
}  // namespace

TEST_F(StartupFixture, TheCloudTestPanelShowsWithTheDeveloperOptionsAndOpensTheRealPopup)
{
    RegisterCloudScreens(engine());
    GameObject& canvas = engine().CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    UINavigationManager& navigation =
        engine().CreateGameObject("UINavigationManager", canvas.transform()).AddComponent<UINavigationManager>();
    GameObject& object = engine().CreateGameObject("CloudManager");
    AddCloudManager(object);
    // The panel reference is read only after a frame has run, which gives the manager's components
    // time to start.
    game->frames(1);
    const CloudTestPanel& toggle = *object.GetComponent<CloudTestPanel>();
    ASSERT_TRUE(toggle.panel);
    EXPECT_FALSE(toggle.panel->activeSelf());
    // Raising the event by hand takes the place of opening the developer options panel; the cloud
    // panel follows the event's value both ways.
    DebugOptionsPanel::PanelVisibilityChanged.Raise(true);
    EXPECT_TRUE(toggle.panel->activeSelf());

    struct Case { const char* button; const char* text; };
    // Both buttons open the same popup class, so its text is what tells the two forms apart.
    for (const Case& c : {Case{"CloudTestAdvancedPopupButton", "str_cloud_advanced_game_detected"},
                          Case{"CloudTestAccountPopupButton", "str_cloud_new_user"}}) {
        SCOPED_TRACE(c.button);
        Button* button = CloudTestPanelButton(object, c.button);
        ASSERT_TRUE(button);
        button->onClick.Raise();
        game->frames(2);
        // The cast gives null when nothing is open or another popup is on top, and the assert then
        // stops before the text is read.
        const auto* popup = dynamic_cast<CloudConflictPanel*>(navigation.GetCurrentPopUp());
        ASSERT_TRUE(popup && popup->lbInfo);
        EXPECT_EQ(popup->lbInfo->text(), c.text);
        navigation.CloseLastPopUp();
        // Closing takes some frames. The next case must begin with no popup open, or it could read
        // the text of this one.
        game->frames(60);
        ASSERT_FALSE(navigation.AnyActivePopUp());
    }
    DebugOptionsPanel::PanelVisibilityChanged.Raise(false);
    EXPECT_FALSE(toggle.panel->activeSelf());
    engine().Destroy(object);
    game->frames(1);
}
