/*
 * Tests which links may be opened and how they reach the desktop's xdg-open. A fake xdg-open is
 * put on PATH and records its arguments in a file, so a test can see exactly what a browser would
 * have been given. PATH belongs to the whole process, so the fake restores it when destroyed. The
 * harness has to be created first, since the fake lives in its data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "EngineHarness.h"
#include "RunUntil.h"
#include "platform/links.h"
#include "platform/log.h"

namespace {
// Points PATH at a folder whose xdg-open writes its argument count and arguments to a file.
struct FakeBrowser {
    std::filesystem::path folder;
    std::filesystem::path record;
    // Saved by the member initializer, before the constructor body changes PATH. The check is
    // needed because getenv may return null, from which a string must not be built.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    // With present false the folder stays empty and is still the whole of PATH, so no real
    // xdg-open can be found either.
    explicit FakeBrowser(const std::string& base, bool present) : folder(base + "/bin"), record(base + "/argv.txt")
    {
        std::filesystem::create_directories(folder);
        if (present) {
            const std::filesystem::path script = folder / "xdg-open";
            // The script writes to a .part file and then renames it, so once the record exists it
            // is complete. It calls mv by its full path because PATH holds nothing but the fake
            // folder.
            std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".part'\n/bin/mv '"
                                  << record.string() << ".part' '" << record.string() << "'\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        setenv("PATH", folder.c_str(), 1);
    }
    ~FakeBrowser() { setenv("PATH", oldPath.c_str(), 1); }

    // The browser is a real process: wait for its record, at most 10 s.
    std::string Arguments() const
    {
        // The result is not checked: after a timeout the file cannot be read, the string is empty
        // and the caller's comparison fails.
        RunUntil([this] { return std::filesystem::exists(record); }, 10.0);
        std::ifstream file(record);
        return {std::istreambuf_iterator<char>(file), {}};
    }
};
}  // namespace

TEST(Links, TheSystemOpenerHandsTheLinkOverAsOneArgumentUntouched)
{
    EngineHarness engine;
    const FakeBrowser browser(engine.dataDir(), true);
    // Full of characters a shell would split on or expand. The expected record, a count of 1 and
    // then the same text, holds only if no shell interprets the link.
    const std::string link = "https://example.test/terms?a=1&b=2;touch${IFS}$HOME/x|`id`'q'\"r\"$(id)";
    const LinkOpen opened = MakeSystemLinkOpener(engine->log())->OpenURL(link);
    EXPECT_TRUE(opened.opened) << opened.error;
    EXPECT_EQ(browser.Arguments(), "1\n" + link + "\n");
}

TEST(Links, AMissingBrowserIsAnErrorAndTheRunGoesOn)
{
    EngineHarness engine;
    const FakeBrowser browser(engine.dataDir(), false);
    const LinkOpen opened = MakeSystemLinkOpener(engine->log())->OpenURL("https://example.test/privacy");
    EXPECT_FALSE(opened.opened);
    EXPECT_NE(opened.error.find("xdg-open could not start"), std::string::npos) << opened.error;
    EXPECT_FALSE(MakeSystemLinkOpener(engine->log())->OpenURL("").opened);
    EXPECT_TRUE(MakeLoggingLinkOpener(engine->log())->OpenURL("https://example.test/privacy").opened);
}

TEST(Links, OnlyTheSafeFormOfALinkOpensAndTheRestIsRefusedWithAnErrorLine)
{
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTPS://Example.org/terms?x=1#top", true},
        {"https://user@example.org", true},
        {"javascript:x//https", false},
        {"http://x/?https", false},
        {"file:///etc/passwd#https", false},
        {" https://x", false},
        {"https://x/a b", false},
        {"https://x/\tb", false},
        {"https://x/\x7f", false},
        {"https://x/\xc2\x85", false},          // next line, a C1 control
        {"https://x/\xe2\x80\xa8", false},      // line separator
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://user@/x", false},
        {"https:example.org", false},
        {"", false},
    };
    EngineHarness engine;
    const FakeBrowser browser(engine.dataDir(), true);
    int refusals = 0;
    // Counts just the error lines about refusals, so other log output does not disturb the total.
    engine->log().AddThreadedCallback([&refusals](const std::string& message, const std::string&, LogType type) {
        if (type == LogType::Error && message.find("refused to open") != std::string::npos) ++refusals;
    });
    int refusedCases = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("url '" + c.url + "'");
        EXPECT_EQ(IsSafeLinkURL(c.url), c.opens);
        EXPECT_EQ(MakeLoggingLinkOpener(engine->log())->OpenURL(c.url).opened, c.opens);
        // Links that may open do not go to the system opener here, so a record file could come
        // only from a refused one.
        if (c.opens) continue;
        ++refusedCases;
        const LinkOpen refused = MakeSystemLinkOpener(engine->log())->OpenURL(c.url);
        EXPECT_FALSE(refused.opened);
        EXPECT_FALSE(refused.error.empty());
    }
    // With 14 refused cases the total must be 28.
    EXPECT_EQ(refusals, 2 * refusedCases) << "each opener writes one error line per refused link";
    // A wrongly started browser would be a separate process, so it gets a moment to write its
    // record before the file is looked for.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(browser.record)) << "a refused link reached the browser";
}
