// A screen-bound toast with nothing of its own to show. No code path of the game shows it yet.
#pragma once

#include "ui/navigation/NavToast.h"

class UIInvisibleToast : public NavToast {
public:
    void OnScreenShowed() override {}
    void OnScreenHidden() override {}
};
