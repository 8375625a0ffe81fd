// The popup that offers the cloud copy: it says whether the cloud holds a more advanced game or belongs to
// another account, and its one button takes the copy. The back button does not close it.
#pragma once

#include "platform/object.h"
#include "ui/navigation/NavPopUp.h"

class Text;

class CloudConflictPanel : public NavPopUp {
public:
    static constexpr const char* CONFLICT_TEXT_LOCALIZATION = "str_cloud_advanced_game_detected";
    static constexpr const char* USERCHANGED_TEXT_LOCALIZATION = "str_cloud_new_user";

    void ConfigurePreShow(PopUpCallback callback) override;
    void Setup(bool userChangedDetected);
    void DoButtonAction();

    Ref<Text> lbInfo;
};
