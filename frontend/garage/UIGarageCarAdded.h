// A popup announcing a car added to the garage, with the collection count in bold; the rate-us popup may
// follow it.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui_text.h"
#include "ui/navigation/NavPopUp.h"

class UIGarageCarAdded : public NavPopUp {
public:
    static constexpr const char* CAR_ADDED_FORMAT = "{0} <b>{1}/{2}</b>";
    static constexpr const char* CAR_ADDED_KEY = "str_garage_pop_up_car_added";

    void ConfigurePreShow(PopUpCallback callback) override;
    void ConfigurePostHide(PopUpCallback callback) override;
    static std::string CarAddedText(const std::string& sentence, int owned, int total);

    Ref<Text> lbCarAdded;
};
