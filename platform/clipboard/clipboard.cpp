#include "platform/clipboard.h"

Clipboard::Clipboard(std::unique_ptr<ClipboardBackend> backend) : backend(std::move(backend))
{
    if (!this->backend) this->backend = std::make_unique<MemoryClipboardBackend>();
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
