// platform/clipboard.h: the system clipboard's text. The window puts the desktop's clipboard behind it; a
// headless run and the tests keep the text in memory, one clipboard per engine.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"

class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;
    virtual std::string Text() const = 0;   // empty when the clipboard holds no text
    virtual void SetText(const std::string& text) = 0;
};

class MemoryClipboardBackend final : public ClipboardBackend {
public:
    std::string Text() const override { return held; }
    void SetText(const std::string& text) override { held = text; }

private:
    std::string held;
};

// The desktop's clipboard through the window's video system (needs the window open).
std::unique_ptr<ClipboardBackend> MakeSdlClipboardBackend();

class Clipboard final : public EngineSystem {
public:
    explicit Clipboard(std::unique_ptr<ClipboardBackend> initial);
    // The engine's clipboard; the first call adds one that keeps its text in memory.
    static Clipboard& Of(Engine& engine);
    // Replaces what holds the text (the window's system clipboard); a null backend keeps the current one.
    void Use(std::unique_ptr<ClipboardBackend> backend);

    std::string Text() const { return backend->Text(); }
    void SetText(const std::string& text) { backend->SetText(text); }
    bool HasText() const { return !Text().empty(); }

private:
    std::unique_ptr<ClipboardBackend> backend;
};
