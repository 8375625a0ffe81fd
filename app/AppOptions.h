// The game executable's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DisplayOptions.h"
#include "platform/deep_links.h"

struct AppOptions {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string dataDir;   // resolved: never empty after ParseAppOptions succeeds
    std::string assetsDir;   // empty: the build's own assets folder
    std::string scriptPath;  // empty: no script
    std::string servicesUrl;  // empty: the local online-services app on its default port
    std::string analyticsUrl; // empty: the analytics lines stay in the data folder's files
    std::string audioOutPath;  // empty: sound goes to the device (windowed) or nowhere (headless)
    bool noAudio = false;      // no sound at all, windowed too
    bool resetSave = false;   // delete the saved game of the data folder before the run
    std::string deepLink;     // the launch link; empty: none
    std::string gamesAccount; // the games service's account; resolved: the login name when not given
    bool registerUrlHandler = false;   // make the game the desktop's handler of its link scheme and end
    std::string urlScheme = kDefaultDeepLinkScheme;   // the scheme of the game's links
    std::string drive;        // a game mode to drive once the menu runs ("Free"); empty: stay in the menu
    std::string online;       // "quick" or "join:<code>": an online match once the menu runs; empty: none
    bool showHelp = false;
    bool stats = false;       // a windowed run ends with the run's summary line too (headless runs always do)
    DisplayOptions display;   // the window's; headless runs take the screenshot options too
};

struct AppOptionsResult {
    std::optional<AppOptions> options;
    std::string error;   // set when the command line is wrong
};

// Headless runs go at a fixed 60 frames per second of simulated time.
inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

AppOptionsResult ParseAppOptions(const std::vector<std::string>& arguments);
// How many frames the run has, when that is known before it starts: --frames, or the --seconds of a headless
// run. None: until the game quits (or, with a window, until --seconds of real time have passed).
std::optional<long> PlannedFrames(const AppOptions& options);
// The same on simulated time, whatever the options say of the window.
std::optional<long> SimulatedFrames(const AppOptions& options);
std::string DefaultDataDir();
// The login name as the games service takes an account name: [A-Za-z0-9_.-], other characters as '_', at most
// 64 characters; "player" when there is none.
std::string DefaultGamesAccount();
std::string UsageText();
