/*
 * Holds the set-up callback until OtherConfiguration answers it, while pre-show answers at once; a
 * later ConfigureScreen replaces the stored callback.
 */
#include "ui/navigation/ExampleScreen.h"

#include <utility>

void ExampleScreen::ConfigureScreen(SetUpCallback callback)
{
    configureCallback = std::move(callback);
}

void ExampleScreen::ConfigurePreShow(ScreenCallback callback)
{
    if (callback) callback(this);
}

void ExampleScreen::OtherConfiguration()
{
    if (configureCallback) configureCallback(this, topBars);
}
