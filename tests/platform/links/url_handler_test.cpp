// Registering the game as the desktop's link handler: the desktop entry names the executable and the data
// folder as quoted Exec arguments (a path with a line break is refused), and xdg-mime is run directly with the
// entry and the scheme; a missing or failing xdg-mime is reported.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/deep_links.h"
#include "platform/support/temp_folder.h"

namespace {
// Reads the whole file into a string. A file that can't be opened gives an empty string, so a
// missing entry or argument log fails the caller's comparison instead of stopping the run.
std::string UrlHandlerTestRead(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A data home and a PATH holding a stand-in xdg-mime that writes its arguments and exits with `status`.
struct Desktop {
    // PATH has to be set, because the saved copy is built straight from what getenv returns.
    explicit Desktop(int status = 0)
        : oldPath(std::getenv("PATH")), oldDataHome(std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "")
    {
        std::filesystem::create_directories(bin());
        const std::string tool = bin() + "/xdg-mime";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable. It names /bin/sh in full and uses the shell's own echo, so
        // it still runs with the narrowed PATH.
        std::ofstream(tool) << "#!/bin/sh\necho \"$@\" > '" << folder.path() << "/xdg-mime-args'\nexit " << status << "\n";
        chmod(tool.c_str(), 0700);
        // PATH is replaced, not extended, so an xdg-mime installed on the machine can't be picked
        // up by mistake.
        setenv("PATH", bin().c_str(), 1);
        setenv("XDG_DATA_HOME", (folder.path() + "/share").c_str(), 1);
    }
    ~Desktop()
    {
        setenv("PATH", oldPath.c_str(), 1);
        // An unset and an empty variable are both saved as "", and both come back as unset, which
        // the XDG rules treat alike.
        if (oldDataHome.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
    }
    std::string bin() const { return folder.path() + "/bin"; }
    std::string Entry() const { return folder.path() + "/share/applications/torvane-url-handler.desktop"; }
    std::string XdgMimeArguments() const { return UrlHandlerTestRead(folder.path() + "/xdg-mime-args"); }

    // Declared first, so the folder exists before the constructor body fills it and is destroyed
    // after the destructor has restored the environment.
    TempFolder folder;
    std::string oldPath;
    std::string oldDataHome;
};
}  // namespace

TEST(UrlHandler, RegisteringWritesTheEntryAndMakesItTheSchemesHandler)
{
    const Desktop desktop;
    ASSERT_EQ(RegisterUrlHandler("/opt/torvane/torvane", "/home/p/data", kDefaultDeepLinkScheme), "");
    const std::string entry = UrlHandlerTestRead(desktop.Entry());
    EXPECT_NE(entry.find("\nExec=\"/opt/torvane/torvane\" --data-dir \"/home/p/data\" --deep-link %u\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=x-scheme-handler/torvane;\n"), std::string::npos) << entry;
    EXPECT_EQ(desktop.XdgMimeArguments(), "default torvane-url-handler.desktop x-scheme-handler/torvane\n");
}

TEST(UrlHandler, ExecArgumentsAreQuotedAndLineBreaksRefused)
{
    // An empty data folder leaves out --data-dir altogether.
    EXPECT_NE(UrlHandlerDesktopEntry("/a b/t", "", "torvane").find("Exec=\"/a b/t\" --deep-link %u\n"), std::string::npos);
    // Two layers of escaping: the entry file holds two backslashes before the quote, the dollar
    // and the backtick. Reading the file's string value halves them, and the Exec quoting rule
    // consumes the other.
    EXPECT_NE(UrlHandlerDesktopEntry("/x\"$`", "", "torvane").find("Exec=\"/x\\\\\"\\\\$\\\\`\" --deep-link"), std::string::npos);
    // One backslash becomes four for the same reason, and the percent sign is doubled so that %u
    // in a path isn't taken for the link's field code.
    EXPECT_NE(UrlHandlerDesktopEntry("/x\\y%u", "", "torvane").find("Exec=\"/x\\\\\\\\y%%u\" --deep-link"), std::string::npos);
    EXPECT_EQ(UrlHandlerDesktopEntry("/x\nExec=evil", "", "torvane"), "");
    EXPECT_EQ(UrlHandlerDesktopEntry("/x", "/d\r", "torvane"), "");
    EXPECT_EQ(UrlHandlerDesktopEntry("/x", "", "tor vane"), "");

    const Desktop desktop;
    EXPECT_NE(RegisterUrlHandler("/x\nExec=evil", "", "torvane"), "");
    // The refusal has to come before anything is written.
    EXPECT_FALSE(std::filesystem::exists(desktop.Entry()));
}

TEST(UrlHandler, AMissingOrFailingXdgMimeIsReported)
{
    {
        // The inner block destroys this desktop before the next is built, so the second one saves
        // the real environment.
        const Desktop failing(3);
        EXPECT_EQ(RegisterUrlHandler("/t", "", "torvane"), "xdg-mime failed with status 3");
    }
    const Desktop missing;
    std::filesystem::remove(missing.bin() + "/xdg-mime");
    EXPECT_NE(RegisterUrlHandler("/t", "", "torvane").find("xdg-utils"), std::string::npos);
}

TEST(UrlHandler, SchemeNames)
{
    // A scheme starts with a letter and goes on with letters, digits, plus, minus or dot.
    for (const char* good : {"torvane", "t", "my-game+x.2"}) EXPECT_TRUE(IsUrlScheme(good)) << good;
    for (const char* bad : {"", "2game", "tor vane", "tor:", "tor/x"}) EXPECT_FALSE(IsUrlScheme(bad)) << bad;
}
