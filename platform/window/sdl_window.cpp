// The SDL window and its OpenGL 3.3 core context. Events other than the window's (keys, mouse, pads) are taken
// off SDL's queue here too; the SDL input backend has already seen them through its event watch.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

#include "platform/window.h"

namespace {

// Owns the SDL window, its context and one reference on SDL's video subsystem. MakeSdlWindow hands
// all three over only once everything has succeeded.
class SdlWindow final : public Window {
public:
    SdlWindow(const WindowSettings& settings, SDL_Window* created, SDL_GLContext createdContext)
        : Window(settings), window(created), context(createdContext)
    {
        windowId = SDL_GetWindowID(window);
        // Needs the context to be current, which SDL_GL_CreateContext has seen to. A refusal is
        // not reported here; vSync() tells what is in force.
        SetVSync(settings.vSync);
    }
    ~SdlWindow() override
    {
        // Released in reverse order of creation: the context belongs to the window, and both need
        // the video subsystem.
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A copy would release the same window and context a second time.
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    int width() const override { return DrawableSize().first; }
    int height() const override { return DrawableSize().second; }

    float dpi() const override
    {
        float diagonal = 0.0f;
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0.0f) {
            return 96.0f;   // what desktops assume when the display does not say
        }
        return diagonal;
    }

    int refreshRate() const override
    {
        SDL_DisplayMode mode{};
        // SDL gives a refresh rate of 0 when the display does not state one; 60 stands in for it.
        if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0) return 60;
        return mode.refresh_rate;
    }

    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test covers
    // both kinds of full screen.
    bool fullScreen() const override { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

    void SetFullScreen(bool on) override
    {
        // Desktop full screen keeps the display's mode, so switching is quick and never changes resolution.
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    // Adaptive sync reports -1 and counts as on.
    bool vSync() const override { return SDL_GL_GetSwapInterval() != 0; }

    bool SetVSync(bool on) override
    {
        if (!on) return SDL_GL_SetSwapInterval(0) == 0;
        // Adaptive sync first: a late frame tears instead of waiting a whole refresh.
        return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    }

    void SetSize(int newWidth, int newHeight) override
    {
        // Full screen takes its size from the display, so a size request is dropped there.
        if (fullScreen()) return;
        SDL_SetWindowSize(window, std::max(1, newWidth), std::max(1, newHeight));
    }

    bool minimised() const override { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0; }

    void PumpEvents() override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Closing the last window makes SDL send SDL_WINDOWEVENT_CLOSE and SDL_QUIT, so one
            // click can reach NotifyCloseRequested twice.
            if (event.type == SDL_QUIT) NotifyCloseRequested();
            if (IsFullScreenToggle(event)) {
                SetFullScreen(!fullScreen());
                // Publishes the new mode at once, so that the screen and the published flag both
                // hold it before FollowScreenRequests compares them.
                NotifyResized();
            }
            // Events of any other SDL window in the process are passed over.
            if (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId) OnWindowEvent(event.window);
        }
        // Runs once the queue is empty, so requests are compared with a size that already takes in
        // this pump's resizes.
        FollowScreenRequests();
    }

    void SwapBuffers() override { SDL_GL_SwapWindow(window); }

private:
    // Alt+Return, as desktop games switch between a window and full screen.
    static bool IsFullScreenToggle(const SDL_Event& event)
    {
        // The type is tested first because SDL_Event is a union and `key` holds meaning only for
        // key events. Repeats are ignored, or holding the keys would keep flipping the mode.
        return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_RETURN &&
               (event.key.keysym.mod & KMOD_ALT) != 0;
    }

    std::pair<int, int> DrawableSize() const
    {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        // At least 1 on each axis, which keeps the size usable as a divisor, as in
        // Window::SetPointerScale.
        return {std::max(1, w), std::max(1, h)};
    }

    void OnWindowEvent(const SDL_WindowEvent& event)
    {
        switch (event.event) {
        // SDL sends this for resizes by the user and by the program alike, unlike
        // SDL_WINDOWEVENT_RESIZED, so a SetSize call also ends up here.
        case SDL_WINDOWEVENT_SIZE_CHANGED: NotifyResized(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: NotifyMinimised(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back straight to maximised, so this also resumes the game.
        // It can arrive without a minimise before it.
        case SDL_WINDOWEVENT_MAXIMIZED: NotifyMinimised(false); break;
        case SDL_WINDOWEVENT_CLOSE: NotifyCloseRequested(); break;
        default: break;
        }
    }

    SDL_Window* window;
    SDL_GLContext context;
    Uint32 windowId = 0;
};

// Reads SDL's last error, so call it before any clean-up that could replace that message.
std::string Failure(const std::string& what)
{
    return what + ": " + SDL_GetError();
}

}  // namespace

// Each failure sets whyNot, then releases what has been made so far, newest first, and returns
// null.
std::unique_ptr<Window> MakeSdlWindow(const WindowSettings& settings, std::string& whyNot)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = Failure("no display could be opened");
        return nullptr;
    }
    // Without a display SDL falls back to drawing nowhere; only someone who asks for that by name gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Example: the "offscreen" driver with SDL_VIDEODRIVER unset is refused; with the variable
    // set, the same driver goes on to open a window.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        whyNot = "no display could be opened (no X11 or Wayland display is set or reachable)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // These must be set before SDL_CreateWindow, since the window's pixel format is chosen from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, settings.width), std::max(1, settings.height), flags);
    if (!window) {
        whyNot = Failure("the window could not be opened");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // epoxy_gl_version needs a current context, so the null test must come first. It returns ten
    // times the major version plus the minor: 33 is 3.3, and 21 is reported as "2.1".
    if (!context || epoxy_gl_version() < 33) {
        // The message is built before the context is deleted, because the version is read through
        // that context.
        whyNot = context ? "the display offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                               std::to_string(epoxy_gl_version() % 10) + ", and the game needs OpenGL 3.3"
                         : Failure("OpenGL 3.3 is not available");
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlWindow>(settings, window, context);
}
