/*
 * Fills the popup's texts and buttons from its fields just before it opens, then passes each click
 * to the caller's callback and closes.
 */
#include "ui/navigation/UIGenericPopup.h"

#include "ui/navigation/NavText.h"

std::string UIGenericPopup::OptionText(GenericOptions option, const std::string& customKey) const
{
    if (option == GenericOptions::CUSTOM) return NavLocalizedText(customKey);
    const auto key = genericOptionKeys.find(option);
    // An option missing from genericOptionKeys falls back to the custom key.
    return NavLocalizedText(key != genericOptionKeys.end() ? key->second : customKey);
}

void UIGenericPopup::ConfigurePopUp(PopUpCallback callback)
{
    // alreadyTranslated covers only the question; the option labels are still looked up by key.
    if (txtContent) txtContent->SetText(alreadyTranslated ? contentTextKey : NavLocalizedText(contentTextKey));
    if (txtGoodOption) txtGoodOption->SetText(OptionText(goodOption, goodOptionTextKey));
    if (txtBadOption) txtBadOption->SetText(OptionText(badOption, badOptionTextKey));
    if (btnClose) btnClose->SetActive(showCloseButton);
    if (btnBadOption) btnBadOption->SetActive(!uniqueOption);
    NavPopUp::ConfigurePopUp(std::move(callback));
}

void UIGenericPopup::ClickedGoodOption()
{
    // The callback runs first, while the popup is still open.
    if (onClickGoodOption) onClickGoodOption();
    Close();
}

void UIGenericPopup::ClickedBadOption()
{
    if (onClickBadOption) onClickBadOption();
    Close();
}

void UIGenericPopup::ClickedClose()
{
    if (onClickClose) onClickClose();
    Close();
}

void UIGenericPopup::Close()
{
    ClosePopup();
}
