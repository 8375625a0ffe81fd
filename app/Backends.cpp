#include "Backends.h"

#include "Screenshot.h"
#include "UiInputBridge.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/ui_toolkit.h"

bool OpenDisplay(const AppOptions& options, AppBackends& backends, std::string& whyNot)
{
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
        std::string whyNot;
        if (auto sdl = MakeSdlInputBackend(whyNot)) return sdl;
        engine.log().Warning(whyNot + "; keys, mouse and gamepads are not read");
    }
    auto scripted = MakeScriptedInputBackend();
    backends.scriptedInput = scripted.get();
    return scripted;
}

std::unique_ptr<AudioBackend> ChooseAudio(Engine& engine, bool windowed)
{
    if (windowed) {
        std::string whyNot;
        if (auto sdl = MakeSdlAudioBackend(whyNot)) return sdl;
        engine.log().Warning(whyNot + "; the game plays silently");
    }
    return MakeNullAudioBackend();
}

}  // namespace

bool InstallBackends(Engine& engine, const AppOptions& options, AppBackends& backends, std::string& whyNot)
{
    std::unique_ptr<RenderBackend> renderer;
    if (backends.window) {
        renderer = MakeGlRenderBackend(*backends.window, whyNot);
        if (!renderer) return false;
    } else {
        renderer = MakeNullRenderBackend();
    }
    RenderWorld& world = RenderWorld::Install(engine, std::move(renderer));
    if (backends.window) backends.window->Attach(&engine, &world.screen());
    Input& input = Input::Install(engine, ChooseInput(engine, backends, backends.window != nullptr));
    UiSystem& ui = UiSystem::Install(engine, world);
    AddAudio(engine, ChooseAudio(engine, backends.window != nullptr));
    UiInputBridge::Install(engine, input, ui.events().input());
    world.quality().vSyncCount = options.display.vSync ? 1 : 0;
    if (!options.display.screenshotPath.empty()) {
        engine.AddSystem(std::make_unique<FrameScreenshot>(engine, options.display.screenshotPath,
                                                           options.display.screenshotFrame));
    }
    return true;
}
