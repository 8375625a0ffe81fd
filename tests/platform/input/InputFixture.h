// A headless engine with the input system on the scripted backend.
#pragma once

#include "EngineHarness.h"
#include "platform/input.h"

struct InputFixture {
    EngineHarness harness;
    ScriptedInputBackend* script = nullptr;
    Input* input = nullptr;

    InputFixture()
    {
        auto backend = MakeScriptedInputBackend();
        script = backend.get();
        input = &Input::Install(harness.engine(), std::move(backend));
    }
};
