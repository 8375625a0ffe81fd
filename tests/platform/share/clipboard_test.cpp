/*
 * Checks that each engine keeps a clipboard text of its own until Use puts another backend behind
 * it, and that reads then come from that backend.
 */
#include <gtest/gtest.h>

#include "platform/clipboard.h"

namespace {
// Stands for the desktop's clipboard: another program's text is already on it.
class DesktopClipboardStandIn final : public ClipboardBackend {
public:
    std::string Text() const override { return held; }
    void SetText(const std::string& text) override { held = text; }
    std::string held = "from another program";
};
}  // namespace

TEST(Clipboard, EachEngineHasItsOwnTextUntilTheWindowPutsTheDesktopsBehindIt)
{
    Engine first;
    Engine second;
    Clipboard::Of(first).SetText("ABC123");
    EXPECT_EQ(Clipboard::Of(first).Text(), "ABC123");
    EXPECT_FALSE(Clipboard::Of(second).HasText());
    // Repeated lookups for one engine give the same object, so what one caller sets the next one
    // reads.
    EXPECT_EQ(&Clipboard::Of(first), &Clipboard::Of(first));

    Clipboard::Of(second).Use(std::make_unique<DesktopClipboardStandIn>());
    EXPECT_EQ(Clipboard::Of(second).Text(), "from another program");
    Clipboard::Of(second).Use(nullptr);
    EXPECT_EQ(Clipboard::Of(second).Text(), "from another program");
}
