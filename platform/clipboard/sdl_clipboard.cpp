/*
 * Carries clipboard text between the backend interface and SDL, giving an empty string when SDL
 * has none.
 */
#include <SDL.h>

#include "platform/clipboard.h"

namespace {
class SdlClipboardBackend final : public ClipboardBackend {
public:
    std::string Text() const override
    {
        if (!SDL_HasClipboardText()) return {};
        char* held = SDL_GetClipboardText();
        if (!held) return {};
        std::string text(held);
        // SDL allocated this buffer, so SDL_free must release it, after text has copied it.
        SDL_free(held);
        return text;
    }
    void SetText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
};
}  // namespace

std::unique_ptr<ClipboardBackend> MakeSdlClipboardBackend() { return std::make_unique<SdlClipboardBackend>(); }
