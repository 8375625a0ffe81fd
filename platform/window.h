// platform/window.h: the desktop window with its OpenGL 3.3 context. The app opens it once, attaches the engine
// and the screen, and pumps its events every pass of its loop (also while the game is paused in the background,
// since a paused engine runs no frames). What the window reports reaches the game through the model:
//   resized → Screen size (and safe area); focus gained / lost → Engine::SetApplicationFocus;
//   minimised / restored → Engine::SetApplicationPaused; close → Engine::Quit.
// Screen::SetResolution requests (size, full screen) are carried out on the next pump: a larger size resizes
// the window, a smaller one is drawn at that size and scaled up to the window, which keeps its size (until the
// window is resized, which sets the screen to the window's size again); Alt+Return switches
// between a window and full screen. No SDL include here:
// only window/sdl_window.cpp.
#pragma once

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/screen.h"

class Engine;

struct WindowSettings {
    std::string title = "Torvane";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool resizable = true;
    bool vSync = true;
    bool hidden = false;   // never shown: drawing goes to an off-screen framebuffer (tests, screenshots)
    // A notch to lay out around while testing: the safe area loses this many pixels on the notch side (the
    // left in landscape left, the right in landscape right). 0 on a desktop.
    float simulatedNotchPixels = 0.0f;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

class Window {
public:
    virtual ~Window() = default;

    // Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual float dpi() const = 0;
    virtual int refreshRate() const = 0;
    virtual bool fullScreen() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool vSync() const = 0;
    // False when the driver refuses the swap interval.
    virtual bool SetVSync(bool on) = 0;
    virtual void SetSize(int width, int height) = 0;
    virtual bool minimised() const = 0;

    // Handles every waiting window event and passes it on to what is attached.
    virtual void PumpEvents() = 0;
    // Shows the frame drawn into the window's framebuffer.
    virtual void SwapBuffers() = 0;

    // Ties the window to a game: its events reach the engine and its size the screen. Either may be null.
    void Attach(Engine* engine, Screen* screen);
    // Whole window in a desktop; less the simulated notch when one is set.
    Rect SafeArea() const;
    const WindowSettings& settings() const { return config; }

protected:
    explicit Window(WindowSettings settings) : config(std::move(settings)) {}
    void NotifyResized();
    void NotifyFocus(bool focused);
    void NotifyMinimised(bool isMinimised);
    void NotifyCloseRequested();
    // A request made through Screen::SetResolution since the last pump.
    void FollowScreenRequests();

    WindowSettings config;

private:
    void PublishScreen();
    void SetPointerScale();

    Engine* engine = nullptr;
    Screen* screen = nullptr;
    int publishedWidth = 0;
    int publishedHeight = 0;
    bool publishedFullScreen = false;
};

// Null (and whyNot says why, for the player to read) when no display can be opened or it offers no OpenGL 3.3
// core context. The context is current on the calling thread when this returns.
std::unique_ptr<Window> MakeSdlWindow(const WindowSettings& settings, std::string& whyNot);
