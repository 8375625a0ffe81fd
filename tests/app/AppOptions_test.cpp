/*
 * Checks how the command line becomes the options of a run. The parser hands back either filled
 * options or an error text, and the tests read both sides: accepted arguments by the fields they
 * set and the defaults they leave alone, refused ones by the words their error must contain. Some
 * rules span several arguments, such as pairs that exclude each other and a screenshot frame that
 * has to lie within the run. The last test covers the default data folder, which depends on the
 * environment, and puts the variable back afterwards.
 */
#include <gtest/gtest.h>

#include "AppOptions.h"

TEST(AppOptions, ReadsTheRunShape)
{
    const auto parsed = ParseAppOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/x"});
    // ASSERT rather than EXPECT, since the lines after it reach into the options, which are empty
    // after an error.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->frames, 120);
    EXPECT_EQ(parsed.options->dataDir, "/tmp/x");
    EXPECT_FALSE(parsed.options->resetSave);
    EXPECT_TRUE(parsed.options->servicesUrl.empty());
    const auto reset = ParseAppOptions({"--headless", "--reset-save"});
    ASSERT_TRUE(reset.options) << reset.error;
    EXPECT_TRUE(reset.options->resetSave);

    const auto services = ParseAppOptions({"--headless", "--services-url", "http://127.0.0.1:8080/"});
    ASSERT_TRUE(services.options) << services.error;
    EXPECT_EQ(services.options->servicesUrl, "http://127.0.0.1:8080");   // the routes are added to it

    const auto audio = ParseAppOptions({"--headless", "--audio-out", "mix.wav"});
    ASSERT_TRUE(audio.options) << audio.error;
    EXPECT_EQ(audio.options->audioOutPath, "mix.wav");
    EXPECT_FALSE(audio.options->noAudio);
    // Flags with no value of their own stand alone, without --headless. The parse result is a
    // temporary that lives to the end of the statement, so reading through it here is fine.
    EXPECT_TRUE(ParseAppOptions({"--no-audio"}).options->noAudio);
    EXPECT_TRUE(ParseAppOptions({"--stats"}).options->stats);
    EXPECT_FALSE(audio.options->stats);
    EXPECT_TRUE(ParseAppOptions({"--register-url-handler"}).options->registerUrlHandler);
    EXPECT_FALSE(audio.options->registerUrlHandler);
    EXPECT_EQ(audio.options->urlScheme, "torvane");

    // Modes are matched by their exact spelling: "free" is among the refused arguments further
    // down.
    for (const char* mode : {"Free", "Checkpoint", "Traffic"}) {
        const auto drive = ParseAppOptions({"--headless", "--drive", mode});
        ASSERT_TRUE(drive.options) << drive.error;
        EXPECT_EQ(drive.options->drive, mode);
    }
    EXPECT_TRUE(reset.options->drive.empty()) << "no drive: the menu stays";
    // The text is kept whole, with the code still behind "join:", so whoever uses the option has
    // to split it.
    for (const char* online : {"quick", "join:Dq2NNQ"}) {
        const auto match = ParseAppOptions({"--headless", "--online", online});
        ASSERT_TRUE(match.options) << match.error;
        EXPECT_EQ(match.options->online, online);
    }
    EXPECT_TRUE(reset.options->online.empty());

    // Dots and hyphens are fine inside a name. A leading dot is refused, as the cases below show.
    EXPECT_EQ(ParseAppOptions({"--games-account", "alice.b-2"}).options->gamesAccount, "alice.b-2");
    EXPECT_EQ(reset.options->gamesAccount, DefaultGamesAccount()) << "the login name when none is given";

    const auto seconds = ParseAppOptions({"--headless", "--seconds", "2.5"});
    ASSERT_TRUE(seconds.options);
    // seconds is itself optional, hence the second dereference. It is set when the run's length is
    // given as time and not as a frame count.
    EXPECT_DOUBLE_EQ(*seconds.options->seconds, 2.5);
    // No --data-dir was given here, so a default folder has been filled in.
    EXPECT_FALSE(seconds.options->dataDir.empty());
}

TEST(AppOptions, RejectsBadArgumentsWithAReason)
{
    struct Case { std::vector<std::string> arguments; const char* mentions; };
    // Each case pairs arguments with a piece of text the error must hold, mostly the offending
    // value, so the user can see what was wrong. Quotes around short values such as 'inf' or '0'
    // keep the match from succeeding on some other word. 1e308 is a finite number, but at 60
    // frames a second it goes beyond a double; 1e18 gives 6e19 frames, beyond 64 bits. The name of
    // 65 letters is one over the limit.
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-3"}, "-3"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "inf"}, "'inf'"},
        {{"--seconds", "1e308"}, "'1e308'"},
        {{"--seconds", "1e18"}, "'1e18'"},   // more frames than a count holds
        {{"--frames", "1", "--seconds", "1"}, "not both"},
        {{"--fly"}, "--fly"},
        {{"--data-dir", ""}, "folder"},
        {{"--services-url"}, "needs a value"},
        {{"--services-url", "127.0.0.1:8080"}, "http://"},
        {{"--services-url", "http://"}, "http://"},
        {{"--services-url", "http://host/a b"}, "a b"},
        {{"--audio-out"}, "needs a value"},
        {{"--audio-out", ""}, "needs a file"},
        {{"--audio-out", "mix.wav", "--no-audio"}, "not both"},
        {{"--drive"}, "needs a game mode"},
        {{"--drive", "Bogus"}, "'Bogus'"},
        {{"--drive", "Multiplayer"}, "'Multiplayer'"},   // a mode without a drive of its own
        {{"--drive", "free"}, "'free'"},
        {{"--drive", "0"}, "'0'"},
        {{"--games-account"}, "needs a name"},
        {{"--games-account", "../bob"}, "'../bob'"},   // the name becomes a folder of the services app
        {{"--games-account", ".hidden"}, "'.hidden'"},
        {{"--games-account", std::string(65, 'a')}, "at most 64"},
        {{"--online"}, "needs quick or join:CODE"},
        {{"--online", "join:"}, "'join:'"},
        {{"--online", "Quick"}, "'Quick'"},
        {{"--online", "lobby"}, "'lobby'"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseAppOptions(c.arguments);
        EXPECT_FALSE(parsed.options) << c.mentions;
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}

// A run that ends before the frame of its screenshot would write nothing and exit 0.
TEST(AppOptions, AScreenshotOfAFrameTheRunNeverReachesIsABadArgument)
{
    struct Case { std::vector<std::string> arguments; bool accepted; };
    // Frames count from 1, so frame 10 of a 10-frame run is reached and 11 is not. A headless run
    // has 60 frames a second, which turns 0.5 s into 30. With --frames 0 even the default frame is
    // out of reach, and the error still names --at-frame though it was not given.
    const Case cases[] = {
        {{"--headless", "--frames", "10", "--screenshot", "s.png", "--at-frame", "10"}, true},
        {{"--headless", "--frames", "10", "--screenshot", "s.png", "--at-frame", "11"}, false},
        {{"--headless", "--frames", "0", "--screenshot", "s.png"}, false},
        {{"--headless", "--seconds", "0.5", "--screenshot", "s.png", "--at-frame", "30"}, true},
        {{"--headless", "--seconds", "0.5", "--screenshot", "s.png", "--at-frame", "31"}, false},
        {{"--frames", "5", "--screenshot", "s.png", "--at-frame", "6"}, false},
        {{"--seconds", "0.5", "--screenshot", "s.png", "--at-frame", "999"}, true},   // real time: frames unknown
    };
    for (const Case& c : cases) {
        const auto parsed = ParseAppOptions(c.arguments);
        // Every case has at least five arguments, so index 2 exists in each.
        SCOPED_TRACE(c.arguments[2] + " " + c.arguments.back());
        EXPECT_EQ(parsed.options.has_value(), c.accepted) << parsed.error;
        if (!c.accepted) {
            // The reason has to name the option to change.
            EXPECT_NE(parsed.error.find("--at-frame"), std::string::npos) << parsed.error;
        }
    }
}

TEST(AppOptions, DefaultDataFolderFollowsXdg)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer hold the old text after
    // setenv. From here on the pointer only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DefaultDataDir(), "/srv/data/torvane");
    // A variable that was unset is removed again, not left as an empty one. The check above is an
    // EXPECT, so a failure there still gets this far.
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}
