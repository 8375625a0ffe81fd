// Developer sample of a navigation screen: it answers its set-up only when OtherConfiguration is called, shows
// at once and wants no top bars.
#pragma once

#include "ui/navigation/NavScreen.h"

class ExampleScreen : public NavScreen {
public:
    void ConfigureTopBars() override {}
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    // Answers the stored set-up with this screen and its top bars.
    void OtherConfiguration();

private:
    SetUpCallback configureCallback;
};
