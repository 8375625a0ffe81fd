/*
 * Prepares the popup's text and hands the button press to the cloud manager, which does the
 * restoring.
 */
#include "playerdata/cloud/CloudConflictPanel.h"

#include "frame/LocalizationManager.h"
#include "platform/ui_text.h"
#include "playerdata/cloud/CloudManager.h"

void CloudConflictPanel::ConfigurePreShow(PopUpCallback callback)
{
    SetbackButtonAllowed(false);
    NavPopUp::ConfigurePreShow(std::move(callback));
}

void CloudConflictPanel::Setup(bool userChangedDetected)
{
    SetbackButtonAllowed(false);
    Text* label = lbInfo.get();
    if (!label) return;
    // The flag picks between the other-account text and the more-advanced-game text.
    const std::string key = userChangedDetected ? USERCHANGED_TEXT_LOCALIZATION : CONFLICT_TEXT_LOCALIZATION;
    const LocalizationManager* texts = LocalizationManager::instance();
    // Without a localization manager the key itself is shown, so the label is not left blank.
    label->SetText(texts ? texts->GetLocalizedText(key) : key);
}

void CloudConflictPanel::DoButtonAction()
{
    if (CloudManager* manager = CloudManager::instance()) manager->ApplyCloudDataButton();
}
