// platform/device_choice.h: devices (renderer, input, audio) are chosen once, by the app at start-up, and
// installed with their system; nothing else makes one, not even a null one on first use. A second install is a
// mistake of its caller: the first device stays, and the error names where the second came from.
#pragma once

#include "platform/source_location.h"
#include <string_view>

class Engine;

// Logs the refused second device of `kind` ("render", "input", "audio") and its caller.
void RefuseSecondDevice(Engine& engine, std::string_view kind, const SourceLocation& caller);
