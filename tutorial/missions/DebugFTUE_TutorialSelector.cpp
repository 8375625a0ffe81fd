/*
 * Fills the language dropdown and, on a choice, copies the page's settings into static debug
 * fields before loading the first scene, so that they outlive this page.
 */
#include "tutorial/missions/DebugFTUE_TutorialSelector.h"

#include "frame/BuildFlavour.h"
#include "frame/LocalizationManager.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/ui_dropdown.h"
#include "platform/ui_widgets.h"
#include "tutorial/missions/ManagerFTUE.h"

DebugFTUE_TutorialSelector::DebugFTUE_TutorialSelector()
    : dropdownOptions{"en", "es", "pt", "fr", "ru", "tr", "ja", "ko", "ar", "de"}
{
}

void DebugFTUE_TutorialSelector::Start()
{
    Dropdown* dropdown = languageDropdown.get();
    if (!dropdown) return;
    // Clearing first makes dropdownOptions the whole list instead of an addition to options
    // already there.
    dropdown->ClearOptions();
    dropdown->AddOptions(dropdownOptions);
}

void DebugFTUE_TutorialSelector::Pressed_Option(int option)
{
    if (!IsDeveloperBuild()) return;
    ManagerFTUE::debug_FirstTutorial = option;
    ManagerFTUE::debug_ResetProgress = toggleResetProgress && toggleResetProgress->isOn();
    const Dropdown* dropdown = languageDropdown.get();
    // Without a dropdown the index is -1. An index outside the options leaves
    // overrideDebugLanguage as it was, while the scene still loads.
    const int chosen = dropdown ? dropdown->value() : -1;
    if (dropdown && chosen >= 0 && chosen < static_cast<int>(dropdown->options().size())) {
        LocalizationManager::overrideDebugLanguage = dropdown->options()[static_cast<std::size_t>(chosen)].text;
    }
    engine().scenes().LoadScene(kFirstScene);
}
