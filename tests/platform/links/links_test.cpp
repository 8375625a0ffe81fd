#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "EngineHarness.h"
#include "RunUntil.h"
#include "platform/links.h"

namespace {
// Points PATH at a folder whose xdg-open writes its argument count and arguments to a file.
struct FakeBrowser {
    std::filesystem::path folder;
    std::filesystem::path record;
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    explicit FakeBrowser(const std::string& base, bool present) : folder(base + "/bin"), record(base + "/argv.txt")
    {
        std::filesystem::create_directories(folder);
        if (present) {
            const std::filesystem::path script = folder / "xdg-open";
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
    const std::string link = "https://example.test/terms?a=1&b=2;touch $HOME/x `id` 'q' \"r\"";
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
