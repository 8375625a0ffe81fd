// The devices a headless run of the app is given (app/Backends.cpp chooses them), for tests that need the models
// on top of them.
#pragma once

#include "platform/rendering.h"
#include "platform/ui_toolkit.h"

// The render world on the null backend, and the UI over it.
inline UiSystem& InstallHeadlessUi(Engine& engine)
{
    return UiSystem::Install(engine, RenderWorld::Install(engine, MakeNullRenderBackend()));
}
