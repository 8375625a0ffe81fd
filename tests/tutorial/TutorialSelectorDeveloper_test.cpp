// The testers' tutorial selector in a developer build: an option press takes the choice, the reset toggle and
// the chosen language, and restarts the game from its first scene.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/LocalizationManager.h"
#include "platform/scene_manager.h"
#include "platform/ui_dropdown.h"
#include "platform/ui_widgets.h"
#include "tutorial/missions/DebugFTUE_TutorialSelector.h"
#include "tutorial/missions/ManagerFTUE.h"

// Wires the selector's toggle and dropdown by hand, presses an option and reads the outcome from
// static fields of ManagerFTUE and LocalizationManager and from a flag set by the first scene's
// loader.
TEST(DebugFTUE_TutorialSelector, AnOptionTakesTheChoicesAndRestartsTheGame)
{
    GameHarness harness;
    bool restarted = false;
    // The loader only sets the flag, so a restart shows up as a load of kFirstScene.
    harness->scenes().RegisterScene(DebugFTUE_TutorialSelector::kFirstScene, 0, [&restarted](Engine&) { restarted = true; });
    GameObject& page = harness->CreateGameObject("Selector");
    DebugFTUE_TutorialSelector& selector = page.AddComponent<DebugFTUE_TutorialSelector>();
    selector.toggleResetProgress = harness->CreateGameObject("Reset", page.transform()).AddComponent<Toggle>();
    selector.languageDropdown = harness->CreateGameObject("Language", page.transform()).AddComponent<Dropdown>();
    // The test adds no options itself; the ten languages are there after this frame.
    harness.frames(1);
    ASSERT_EQ(selector.languageDropdown->options().size(), 10u);
    EXPECT_EQ(selector.languageDropdown->options()[3].text, "fr");
    selector.toggleResetProgress->SetIsOn(true);
    // Index 3 is the entry checked above, so the override expected below is the option's text, not
    // its index.
    selector.languageDropdown->SetValue(3);

    selector.Pressed_Option(ManagerFTUE::kNoTutorial);
    harness.frames(2);
    EXPECT_EQ(ManagerFTUE::debug_FirstTutorial, ManagerFTUE::kNoTutorial);
    EXPECT_TRUE(ManagerFTUE::debug_ResetProgress);
    EXPECT_EQ(LocalizationManager::overrideDebugLanguage, "fr");
    EXPECT_TRUE(restarted);
}
