// The SDL window on a private X server: its size reaches the screen, its events reach the engine.
#include <gtest/gtest.h>

#include <SDL.h>

#include "EngineHarness.h"
#include "platform/clipboard.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace {

// Opens a hidden SDL window, attaches it to a harness engine and a `Screen`, and checks what
// passes between them. Events are put on SDL's queue by `PushWindowEvent` and take effect when
// `PumpEvents` runs, so a test pushes, pumps and then looks at the engine. Requests go the other
// way, from the screen or the clipboard out to the desktop. Each test calls `Open` first and
// leaves early if that produced no window.
struct SdlWindowTest : ::testing::Test {
    EngineHarness harness;
    Screen screen;
    // Declared last so that it is destroyed first: `Attach` gave it pointers to the engine and the
    // screen above.
    std::unique_ptr<Window> window;

    void Open(WindowSettings settings = {})
    {
        // Set on the by-value copy, so it overrides whatever the caller passed.
        settings.hidden = true;
        std::string whyNot;
        window = MakeSdlWindow(settings, whyNot);
        // The skip returns from `Open` only, not from the test that called it, which is why
        // callers check `window` again.
        if (!window) GTEST_SKIP() << "no display for the window tests: " << whyNot;
        window->Attach(&harness.engine(), &screen);
    }

    void PushWindowEvent(SDL_WindowEventID what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        // The id comes from the window whose GL context is current on this thread, so `Open` must
        // have succeeded before an event is pushed.
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
};

}  // namespace

TEST_F(SdlWindowTest, TheScreenTakesTheWindowsSizeAndSafeArea)
{
    Open({.width = 640, .height = 360});
    if (!window) return;
    EXPECT_EQ(window->width(), 640);
    EXPECT_EQ(window->height(), 360);
    EXPECT_EQ(screen.width(), 640);
    EXPECT_EQ(screen.height(), 360);
    EXPECT_GT(screen.dpi(), 0.0f);
    EXPECT_EQ(screen.orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(screen.safeArea(), Rect(0, 0, 640, 360));
}

TEST_F(SdlWindowTest, ASimulatedNotchNarrowsTheSafeAreaOnItsSide)
{
    struct Case {
        ScreenOrientation orientation;
        Rect safe;
    };
    // The notch takes 44 of 640 pixels, leaving 596. In landscape left the safe area starts at x =
    // 44; in landscape right it starts at 0 and ends 44 short of the right edge.
    const Case cases[] = {{ScreenOrientation::LandscapeLeft, {44, 0, 596, 360}},
                          {ScreenOrientation::LandscapeRight, {0, 0, 596, 360}}};
    for (const Case& c : cases) {
        Open({.width = 640, .height = 360, .simulatedNotchPixels = 44, .orientation = c.orientation});
        if (!window) return;
        EXPECT_EQ(screen.safeArea(), c.safe);
        EXPECT_EQ(screen.orientation(), c.orientation);
        // Closes this window before the next `Open`, whose assignment would otherwise create the
        // new window while the old one still exists.
        window.reset();
    }
}

TEST_F(SdlWindowTest, FocusMinimiseAndCloseReachTheEngine)
{
    Open();
    if (!window) return;
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window->PumpEvents();
    EXPECT_FALSE(harness->isFocused());
    // Two events are queued for one pump, so the pump has to handle both and not just the first.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    window->PumpEvents();
    EXPECT_TRUE(harness->isFocused());
    EXPECT_TRUE(harness->isPaused());

    // Real time runs on while minimised; game time waits.
    const double before = harness->time().realtimeSinceStartup();
    harness.frames(30);
    // 30 frames in 0.5 s means the harness steps 1/60 s of real time per frame.
    EXPECT_NEAR(harness->time().realtimeSinceStartup() - before, 0.5, 1e-6);
    EXPECT_EQ(harness->time().frameCount(), 0);

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    window->PumpEvents();
    EXPECT_FALSE(harness->isPaused());
    EXPECT_FALSE(harness->quitRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    window->PumpEvents();
    EXPECT_TRUE(harness->quitRequested());
    EXPECT_EQ(harness->exitCode(), 0);
}

TEST_F(SdlWindowTest, ScreenRequestsAndVSyncAreCarriedOut)
{
    Open({.width = 320, .height = 240});
    if (!window) return;
    screen.SetResolution(400, 300, false);
    window->PumpEvents();
    // Waits at most 100 x 10 ms, about a second, and stops as soon as the new width arrives.
    for (int i = 0; i < 100 && window->width() != 400; ++i) {
        SDL_Delay(10);   // the X server resizes asynchronously
        window->PumpEvents();
    }
    EXPECT_EQ(window->width(), 400);
    EXPECT_EQ(screen.width(), 400);
    EXPECT_EQ(screen.height(), 300);
    // Xvfb's GLX may refuse swap control; what it accepts must hold.
    if (window->SetVSync(false)) {
        EXPECT_FALSE(window->vSync());
    }
}

// With the window open, the engine's clipboard is the desktop's: what the game writes other programs read, and
// what they wrote (SDL's own call stands in for them) the game pastes.
TEST_F(SdlWindowTest, TheClipboardIsTheDesktopsWhileTheWindowIsOpen)
{
    Open({.width = 320, .height = 240});
    if (!window) return;
    Clipboard& clipboard = Clipboard::Of(harness.engine());
    // SDL's clipboard calls need its video subsystem, so the backend is used only after a window
    // has opened.
    clipboard.Use(MakeSdlClipboardBackend());
    clipboard.SetText("Torvane - Join me with this Code! K7QX2M");
    // SDL hands over an allocated copy, which the caller must release with `SDL_free`.
    char* held = SDL_GetClipboardText();
    ASSERT_NE(held, nullptr);
    EXPECT_STREQ(held, "Torvane - Join me with this Code! K7QX2M");
    SDL_free(held);
    // This write bypasses `Clipboard`, so the next read passes only if `Text` asks the desktop
    // instead of returning what the game last set.
    ASSERT_EQ(SDL_SetClipboardText("A1B2C3"), 0) << SDL_GetError();
    EXPECT_EQ(clipboard.Text(), "A1B2C3");
    EXPECT_TRUE(clipboard.HasText());
}
