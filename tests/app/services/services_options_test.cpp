/*
 * Checks how the services app's command line becomes options, or an error text when an argument is
 * unknown, lacks its value or holds a bad port. A table covers the port's range and the config
 * file, and the calls after it cover the remaining flags.
 */
#include <gtest/gtest.h>

#include "ServicesOptions.h"

TEST(ServicesOptions, CommandLines)
{
    struct Case { std::vector<std::string> arguments; bool ok; int port; std::string config; };
    // The port's edges are 0 and 65535, both accepted, with 65536 and -1 just outside; "80x" shows
    // that a number with trailing text is refused, not cut to 80.
    const Case cases[] = {
        {{}, true, 8787, ""},
        {{"--port", "0"}, true, 0, ""},
        {{"--port", "65535", "--config", "t.json"}, true, 65535, "t.json"},
        {{"--port", "65536"}, false, 0, ""},
        {{"--port", "-1"}, false, 0, ""},
        {{"--port", "80x"}, false, 0, ""},
        {{"--port"}, false, 0, ""},
        {{"--config"}, false, 0, ""},
        {{"--verbose"}, false, 0, ""},
    };
    for (const Case& c : cases) {
        const ServicesOptionsResult parsed = ParseServicesOptions(c.arguments);
        ASSERT_EQ(parsed.options.has_value(), c.ok) << testing::PrintToString(c.arguments);
        if (!c.ok) {
            EXPECT_FALSE(parsed.error.empty());
            continue;
        }
        EXPECT_EQ(parsed.options->port, c.port);
        EXPECT_EQ(parsed.options->configFile, c.config);
    }
    const ServicesOptionsResult shared = ParseServicesOptions({"--data-dir", "d", "--settings", "s.json"});
    ASSERT_TRUE(shared.options);
    EXPECT_EQ(shared.options->dataDir, "d");
    EXPECT_EQ(shared.options->settingsFile, "s.json");
    EXPECT_FALSE(ParseServicesOptions({"--data-dir"}).options);
    EXPECT_FALSE(ParseServicesOptions({"--settings"}).options);
    EXPECT_TRUE(ParseServicesOptions({"--help"}).options->showHelp);
    EXPECT_TRUE(ParseServicesOptions({"--hash-password"}).options->hashPassword);
}
