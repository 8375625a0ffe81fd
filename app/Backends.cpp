/*
 * OpenDisplay fills backends.window, and whether that pointer is set then decides in
 * InstallBackends between the SDL and OpenGL devices and the null or scripted ones. The render
 * world is installed first because the window and the UI system are handed it, and the bridge
 * comes after the input and UI it joins. A renderer that cannot start ends the start-up, while
 * failed input or sound is only logged and a substitute backend takes its place.
 */
#include "Backends.h"

#include "Screenshot.h"
#include "UiInputBridge.h"
#include "platform/audio.h"
#include "platform/clipboard.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/ui_toolkit.h"

bool OpenDisplay(const AppOptions& options, AppBackends& backends, std::string& whyNot)
{
    // Headless counts as success with the window left null, which InstallBackends later reads as
    // the headless case.
    if (options.headless) return true;
    WindowSettings settings;
    settings.width = options.display.windowWidth;
    settings.height = options.display.windowHeight;
    settings.fullScreen = options.display.fullScreen;
    settings.vSync = options.display.vSync;
    settings.simulatedNotchPixels = options.display.notchPixels;
    backends.window = MakeSdlWindow(settings, whyNot);
    return backends.window != nullptr;
}

namespace {

std::unique_ptr<InputBackend> ChooseInput(Engine& engine, AppBackends& backends, bool windowed)
{
    if (windowed) {
        // A local text, so a failure here goes to the log and never into the reason
        // InstallBackends gives its caller.
        std::string whyNot;
        if (auto sdl = MakeSdlInputBackend(whyNot)) return sdl;
        engine.log().Warning(whyNot + "; keys, mouse and gamepads are not read");
    }
    auto scripted = MakeScriptedInputBackend();
    // Only a plain pointer is kept: ownership leaves with the returned backend, so this pointer is
    // good only while that backend lives. It is also set in a windowed run whose SDL input failed.
    backends.scriptedInput = scripted.get();
    return scripted;
}

}  // namespace

std::unique_ptr<AudioBackend> ChooseAudio(Engine& engine, const AppOptions& options, bool windowed)
{
    std::string whyNot;
    // The order settles conflicts: no audio beats a capture file, and a capture file beats the
    // device. Capture is tested before the windowed check, so it works headless too.
    if (options.noAudio) return MakeNullAudioBackend();
    if (!options.audioOutPath.empty()) {
        if (auto capture = MakeWavCaptureBackend(options.audioOutPath, engine.log(), whyNot)) return capture;
        engine.log().Error("The sound cannot be written to " + options.audioOutPath + ": " + whyNot +
                               "; the game runs without sound", "Audio");
        return MakeNullAudioBackend();
    }
    if (!windowed) return MakeNullAudioBackend();
    if (auto device = MakeSdlAudioBackend(whyNot)) return device;
    engine.log().Warning(whyNot + "; the game runs without sound", "Audio");
    return MakeNullAudioBackend();
}

bool InstallBackends(Engine& engine, const AppOptions& options, AppBackends& backends, std::string& whyNot)
{
    std::unique_ptr<RenderBackend> renderer;
    if (backends.window) {
        renderer = MakeGlRenderBackend(*backends.window, whyNot);
        // Leaves before anything is installed on the engine.
        if (!renderer) return false;
    } else {
        renderer = MakeNullRenderBackend();
    }
    RenderWorld& world = RenderWorld::Install(engine, std::move(renderer));
    // Headless, the frames are drawn on no graphics device: there is nothing for the silent benchmark to rate.
    world.shaders().SetHasGraphicsDevice(backends.window != nullptr);
    if (backends.window) backends.window->Attach(&engine, &world.screen());
    if (backends.window) Clipboard::Of(engine).Use(MakeSdlClipboardBackend());
    // Headless, no one sees the screen unless a screenshot is asked for.
    world.SetScreenWatched(backends.window != nullptr || !options.display.screenshotPath.empty());
    Input& input = Input::Install(engine, ChooseInput(engine, backends, backends.window != nullptr));
    UiSystem& ui = UiSystem::Install(engine, world);
    AddAudio(engine, ChooseAudio(engine, options, backends.window != nullptr));
    UiInputBridge::Install(engine, input, ui.events().input());
    world.quality().vSyncCount = options.display.vSync ? 1 : 0;
    if (!options.display.screenshotPath.empty()) {
        // The window pointer is null in a headless run, where a screenshot can still be asked for.
        engine.AddSystem(std::make_unique<FrameScreenshot>(engine, options.display.screenshotPath,
                                                           options.display.screenshotFrame, backends.window.get()));
    }
    return true;
}
