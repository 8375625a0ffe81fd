// platform/screen.h: the screen as layout and cameras see it: size in pixels, density, the safe area clear of
// notches, orientation. Headless it is 1920 x 1080 at 96 dpi; the window backend feeds the real values.
#pragma once

#include "platform/event.h"
#include "platform/math.h"

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct Resolution {
    int width = 1920;
    int height = 1080;
    int refreshRate = 60;
};

class Screen {
public:
    int width() const { return size.width; }
    int height() const { return size.height; }
    float dpi() const { return density; }
    // Pixels from the bottom-left corner; the whole screen unless the device says otherwise.
    Rect safeArea() const;
    ScreenOrientation orientation() const { return facing; }
    Resolution currentResolution() const { return size; }
    bool fullScreen() const { return isFullScreen; }
    // Seconds of no input before the display dims, or one of the two markers. The desktop window keeps the
    // display awake while it is open whatever this holds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    int sleepTimeout() const { return sleepSeconds; }
    void SetSleepTimeout(int value) { sleepSeconds = value; }

    // The device side (window backend, tests): sizes below 1 become 1. A size change keeps a safe area that was
    // the whole screen as the whole screen.
    void SetSize(int width, int height, int refreshRate = 60);
    void SetDpi(float value) { density = value; }
    void SetSafeArea(Rect area);
    void SetOrientation(ScreenOrientation value) { facing = value; }
    // A request the window backend carries out (desktop); headless it takes effect at once.
    void SetResolution(int width, int height, bool fullScreen);

    Event<int, int> resized;   // width, height

private:
    Resolution size;
    float density = 96.0f;
    Rect safe{0.0f, 0.0f, -1.0f, -1.0f};   // negative: the whole screen
    ScreenOrientation facing = ScreenOrientation::LandscapeLeft;
    bool isFullScreen = false;
    int sleepSeconds = kSystemSetting;
};
