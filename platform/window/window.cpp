// What every window passes on to the game, whatever device it is.
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/window.h"

// Both pointers are borrowed: they must outlive the window or be replaced by another Attach before
// they go.
void Window::Attach(Engine* attachedEngine, Screen* attachedScreen)
{
    engine = attachedEngine;
    screen = attachedScreen;
    PublishScreen();
}

Rect Window::SafeArea() const
{
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    // Clamped to the width so that the area never gets a negative width. With 1280 x 720 and a
    // notch of 80, landscape left gives x 80 and width 1200; landscape right gives x 0 and width
    // 1200.
    const float notch = Mathf::Clamp(config.simulatedNotchPixels, 0.0f, w);
    if (notch <= 0.0f) return {0.0f, 0.0f, w, h};
    if (config.orientation == ScreenOrientation::LandscapeRight) return {0.0f, 0.0f, w - notch, h};
    return {notch, 0.0f, w - notch, h};
}

void Window::PublishScreen()
{
    if (!screen) return;
    // Remembers what was published, so FollowScreenRequests can tell a game's request from the
    // window's own values.
    publishedWidth = width();
    publishedHeight = height();
    publishedFullScreen = fullScreen();
    screen->SetResolution(publishedWidth, publishedHeight, publishedFullScreen);
    screen->SetSize(publishedWidth, publishedHeight, refreshRate());
    screen->SetDpi(dpi());
    screen->SetOrientation(config.orientation);
    screen->SetSafeArea(SafeArea());
    SetPointerScale();
}

// Pointer positions come in window pixels; the game reads them in screen pixels.
void Window::SetPointerScale()
{
    Input* input = engine ? Input::Of(*engine) : nullptr;
    if (!input || !screen || publishedWidth <= 0 || publishedHeight <= 0) return;
    // A 640 x 360 screen on a 1280 x 720 window gives a scale of 0.5 on both axes.
    input->SetPointerScale({static_cast<float>(screen->width()) / static_cast<float>(publishedWidth),
                            static_cast<float>(screen->height()) / static_cast<float>(publishedHeight)});
}

void Window::NotifyResized()
{
    PublishScreen();
}

void Window::NotifyFocus(bool focused)
{
    if (engine) engine->SetApplicationFocus(focused);
}

void Window::NotifyMinimised(bool isMinimised)
{
    if (engine) engine->SetApplicationPaused(isMinimised);
}

void Window::NotifyCloseRequested()
{
    if (engine) engine->Quit(0);
}

void Window::FollowScreenRequests()
{
    if (!screen) return;
    if (screen->fullScreen() != publishedFullScreen) {
        SetFullScreen(screen->fullScreen());
        PublishScreen();
        return;
    }
    if (screen->width() == publishedWidth && screen->height() == publishedHeight) return;
    // A smaller resolution is drawn at its size and shown scaled up: the window keeps its size.
    if (screen->width() <= publishedWidth && screen->height() <= publishedHeight) {
        // The published size stays as it was, so this repeats on each pump while the smaller size
        // lasts, with the same result.
        SetPointerScale();
        return;
    }
    SetSize(screen->width(), screen->height());
    // Reads back the size the window really took. When SetSize did nothing, as in full screen,
    // this also ends the request instead of retrying it every pump.
    PublishScreen();
}
