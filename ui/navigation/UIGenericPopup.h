// The generic question popup: a question and one or two options, each with its own callback. The caller takes
// the popup with GetPopUp<UIGenericPopup>(), sets what it needs and opens it with ShowPopUp<UIGenericPopup>().
// The popup object is reused: every field keeps the value of the previous opening until a caller sets it again.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "ui/navigation/NavPopUp.h"

class UIGenericPopup : public NavPopUp {
public:
    enum class GenericOptions { CUSTOM = 0, YES = 1, NO = 2, ACCEPT = 3, CANCEL = 4, CONTINUE = 5, BACK = 6 };

    void ConfigurePopUp(PopUpCallback callback) override;
    // Button handlers: the option's callback when set, then the popup closes.
    void ClickedGoodOption();
    void ClickedBadOption();
    void ClickedClose();
    void Close();

    Ref<GameObject> btnClose;
    Ref<GameObject> btnBadOption;
    Ref<GameObject> btnGoodOption;
    Ref<Text> txtContent;
    Ref<Text> txtGoodOption;
    Ref<Text> txtBadOption;
    std::string contentTextKey;
    bool uniqueOption = false;
    bool showCloseButton = true;
    std::function<void()> onClickGoodOption;
    std::function<void()> onClickBadOption;
    std::function<void()> onClickClose;
    GenericOptions goodOption = GenericOptions::CUSTOM;
    GenericOptions badOption = GenericOptions::CUSTOM;
    std::string goodOptionTextKey;
    std::string badOptionTextKey;
    bool alreadyTranslated = false;
    std::map<GenericOptions, std::string> genericOptionKeys{
        {GenericOptions::YES, "str_general_yes"},       {GenericOptions::NO, "str_general_no"},
        {GenericOptions::ACCEPT, "str_general_accept"}, {GenericOptions::CANCEL, "str_general_cancel"},
        {GenericOptions::CONTINUE, "str_general_continue"}, {GenericOptions::BACK, "str_general_back"},
    };

private:
    std::string OptionText(GenericOptions option, const std::string& customKey) const;
};
