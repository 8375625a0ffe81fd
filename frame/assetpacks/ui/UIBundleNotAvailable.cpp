/*
 * Fills the no-internet popup with localised texts and runs an optional hook when it is closed.
 */
#include "frame/assetpacks/ui/UIBundleNotAvailable.h"

#include "ui/navigation/NavText.h"

void UIBundleNotAvailable::ConfigurePopUp(PopUpCallback callback)
{
    if (txtContent) txtContent->SetText(NavLocalizedText(contentTextKey));
    if (txtGoodOption) txtGoodOption->SetText(NavLocalizedText(goodOptionTextKey));
    if (txtNotTooBadOption) txtNotTooBadOption->SetText(NavLocalizedText(badOptionTextKey));
    // The callback is moved into the base, so it can't be used after this line.
    NavPopUp::ConfigurePopUp(std::move(callback));
}

void UIBundleNotAvailable::ClickedClose()
{
    if (onClickClose) onClickClose();
    ClosePopup();
}
