/*
 * Makes an engine's clipboard on first request and keeps its backend non-null, since Text and
 * SetText call through it unchecked: null means memory at construction and no change in Use.
 */
#include "platform/clipboard.h"

Clipboard::Clipboard(std::unique_ptr<ClipboardBackend> initial) : backend(std::move(initial))
{
    if (!backend) backend = std::make_unique<MemoryClipboardBackend>();
}

Clipboard& Clipboard::Of(Engine& engine)
{
    if (Clipboard* existing = engine.GetSystem<Clipboard>()) return *existing;
    return engine.AddSystem(std::make_unique<Clipboard>(nullptr));
}

void Clipboard::Use(std::unique_ptr<ClipboardBackend> replacement)
{
    if (replacement) backend = std::move(replacement);
}
