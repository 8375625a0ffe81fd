/*
 * Delays the normal pre-show step until the picture is black, so whoever waits for the callback
 * waits for the fade too.
 */
#include "ui/navigation/UIGameModesScreen.h"

#include "ui/animation/ZAV_Fade.h"

void UIGameModesScreen::ConfigurePreShow(ScreenCallback callback)
{
    StartRoutine(FadeThroughBlack(std::move(callback)));
}

Routine UIGameModesScreen::FadeThroughBlack(ScreenCallback callback)
{
    // The zero-length fade sets the starting colour for the timed one.
    ZAV_Fade::Start(Color::clear(), 0.0f);
    ZAV_Fade::Start(Color::black(), kFadeSeconds);
    co_await WaitForSecondsRealtime{kFadeSeconds};
    NavScreen::ConfigurePreShow(std::move(callback));
    ZAV_Fade::Start(Color::black(), 0.0f);
    ZAV_Fade::Start(Color::clear(), kFadeSeconds);
}
