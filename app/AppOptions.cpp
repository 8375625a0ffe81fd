/*
 * Turns the command line into an AppOptions, or into one error text when an argument is wrong.
 * ParseAppOptions walks the arguments once, giving each first to the display parser and then to
 * its own chain, and checks a value as soon as it is read. Checks that involve several options
 * wait until the loop is over, so the order of the options does not matter to them. Defaults from
 * the environment and the login are filled in last, when nothing can fail the parse any more. The
 * frame-count functions serve the screenshot check here and are open to callers too.
 */
#include "AppOptions.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>

#include "platform/deep_links.h"

namespace {
// Accepts text only when the number uses it up: "10" gives 10, while "10x" stops after two
// characters and gives none. Empty text and a value too large for long make stol throw, which also
// ends as none.
std::optional<long> ParseCount(const std::string& text)
{
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used);
        if (used != text.size() || value < 0) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A run's seconds must come to a frame count that fits: "inf" or 1e308 would end the run at once.
std::optional<double> ParseSeconds(const std::string& text)
{
    // Half of long's range in frames, turned into seconds, so that the division, rounding up and
    // cast in SimulatedFrames stay within long.
    constexpr double kMostSeconds = static_cast<double>(std::numeric_limits<long>::max() / 2) * kHeadlessFrameSeconds;
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // The comparisons are negated on purpose: stod also reads "nan", for which both
        // comparisons are false, so it is refused here. Written as value < 0.0, the test would let
        // it through.
        if (used != text.size() || !(value >= 0.0) || !(value <= kMostSeconds)) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
// The game modes a drive can start in; they share one road into the driving scene.
constexpr const char* kDrivableModes[] = {"Free", "Checkpoint", "Traffic"};

// The match is exact, capitals included: "Free" passes, "free" does not.
bool IsDrivableMode(const std::string& mode)
{
    for (const char* known : kDrivableModes) {
        if (mode == known) return true;
    }
    return false;
}

// An absolute http(s) URL with a host and no blanks or control characters.
bool IsServiceUrl(const std::string& text)
{
    const std::size_t scheme = text.starts_with("https://") ? 8 : text.starts_with("http://") ? 7 : 0;
    if (scheme == 0 || text.size() == scheme) return false;
    for (const char c : text) {
        // The cast matters where char is signed: a byte above 0x7F would be negative there and be
        // refused as if it were a control character.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    }
    return true;
}
// Shared by the check of a given name and the cut of the login name, so a long login name still
// passes. The usage and error texts spell the number out and must change with it.
constexpr std::size_t kMostGamesAccountLength = 64;

bool IsGamesAccountCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

bool IsGamesAccount(const std::string& name)
{
    // Must hold for the default name as well: DefaultGamesAccount runs its result through this
    // check.
    if (name.empty() || name.size() > kMostGamesAccountLength || name.front() == '.') return false;
    for (const char c : name) {
        if (!IsGamesAccountCharacter(c)) return false;
    }
    return true;
}

// A screenshot of a frame the run never reaches would end the run with nothing written.
std::string CheckScreenshotFrame(const AppOptions& options)
{
    // An empty result means no objection. A run without a planned frame count is not checked, as
    // nothing is known to compare with.
    if (options.display.screenshotPath.empty()) return {};
    const std::optional<long> frames = PlannedFrames(options);
    // The last frame itself can be shown: with 100 planned frames, frame 100 passes and frame 101
    // is refused.
    if (!frames || options.display.screenshotFrame <= *frames) return {};
    return "--screenshot would show frame " + std::to_string(options.display.screenshotFrame) + " (--at-frame), but the run " +
           "ends after " + std::to_string(*frames) + " frames";
}
}  // namespace

std::optional<long> SimulatedFrames(const AppOptions& options)
{
    if (options.frames) return options.frames;
    // Part of a frame counts as a whole one: 0.01 s is about 0.6 frames and gives 1, and 0 s gives
    // 0. The small subtraction keeps a quotient that rounding left just above a whole number from
    // costing an extra frame.
    if (options.seconds) return static_cast<long>(std::ceil(*options.seconds / kHeadlessFrameSeconds - 1e-9));
    return std::nullopt;
}

std::optional<long> PlannedFrames(const AppOptions& options)
{
    // A window with only --seconds runs on real time, so its frame count depends on the machine;
    // --frames fixes the count in either kind of run.
    if (!options.headless && !options.frames) return std::nullopt;
    return SimulatedFrames(options);
}

std::string DefaultDataDir()
{
    // A variable that is set but empty counts as unset, here and for HOME; otherwise the path
    // would come out relative to the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (std::filesystem::path(xdg) / "torvane").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (std::filesystem::path(home) / ".local" / "share" / "torvane").string();
    }
    return (std::filesystem::temp_directory_path() / "torvane").string();
}

std::string DefaultGamesAccount()
{
    // The entry belongs to the C library and must not be freed. It is null when the user has no
    // account record, and then USER is tried, which may be unset too.
    const passwd* entry = ::getpwuid(::geteuid());
    const char* user = entry && entry->pw_name && *entry->pw_name ? entry->pw_name : std::getenv("USER");
    std::string account;
    for (const char c : std::string_view(user ? user : "").substr(0, kMostGamesAccountLength))
        account.push_back(IsGamesAccountCharacter(c) ? c : '_');
    // Replacement works byte by byte, so "jo é" in UTF-8 becomes "jo___". The check still fails
    // for an empty name or one with a leading dot, and those end as "player".
    return IsGamesAccount(account) ? account : "player";
}

std::string UsageText()
{
    // Written by hand beside the parser: a new option needs its branch in ParseAppOptions and its
    // lines here. The synopsis names the display options as well, while DisplayUsageText adds its
    // own text at the end.
    return "usage: torvane [--headless] [--frames N | --seconds S] [--data-dir DIR] [--assets-dir DIR] [--script FILE]\n"
           "               [--reset-save] [--services-url URL] [--analytics-url URL] [--drive MODE] [--online quick|join:CODE] [--audio-out FILE.wav | --no-audio] [--stats]\n"
           "               [--deep-link URL] [--register-url-handler] [--games-account NAME]\n"
           "               [--window WxH] [--fullscreen] [--no-vsync] [--notch PX] [--screenshot FILE [--at-frame N]]\n"
           "  --headless        run without a window, on simulated time at 60 frames per second\n"
           "  --frames N        stop after N frames\n"
           "  --seconds S       stop after S seconds of simulated time\n"
           "  --data-dir DIR    write every file of the game under DIR\n"
           "  --assets-dir DIR  read the game's data files (translations, ...) from DIR\n"
           "  --script FILE     steer the run with the timed actions of FILE (see the README)\n"
           "  --reset-save      delete the saved game (record files and old-version store) of the data folder first\n"
           "  --services-url URL  ask the online-services app at URL (http:// or https://) for the remote\n"
           "                    configuration, the internet time and the reachability page\n"
           "  --analytics-url URL  also post the analytics lines to URL/product and URL/app\n"
           "  --deep-link URL   open the game with the link URL; with a game already running on the data folder,\n"
           "                    hand the link over to it and end\n"
           "  --register-url-handler  make this game (on this data folder) the desktop's handler of torvane:// links\n"
           "                    (a desktop entry in the XDG applications folder, then xdg-mime) and end\n"
           "  --games-account NAME  sign in to the games service as NAME (letters, digits, '.', '_', '-'; at most 64);\n"
           "                    the login name by default\n"
           "  --drive MODE      once the menu runs, start a drive in game mode MODE (Free, Checkpoint, Traffic)\n"
           "  --online quick|join:CODE  once the menu runs, enter online free drive with a quick match, or the\n"
           "                    private match of room code CODE, through the online services of --services-url\n"
           "  --audio-out FILE.wav  write the game's sound to FILE.wav (48 kHz stereo 16-bit) instead of playing it\n"
           "  --no-audio        play no sound\n"
           "  --stats           end a windowed run with the run's summary line in the log (headless runs always do)\n" +
           DisplayUsageText();
}

AppOptionsResult ParseAppOptions(const std::vector<std::string>& arguments)
{
    AppOptions options;
    bool atFrameGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Noted before the display parser sees the argument, since a taken option skips the rest
        // of the loop body. CheckDisplayOptions needs to know whether the option was given, apart
        // from the frame number stored.
        atFrameGiven = atFrameGiven || argument == "--at-frame";
        if (const DisplayOptionParse display = ParseDisplayOption(arguments, i, options.display); display.taken) {
            if (!display.error.empty()) return {std::nullopt, display.error};
            continue;
        }
        // Any following argument counts as the value, even one that looks like an option:
        // "--script --stats" names a script file "--stats".
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--reset-save") {
            options.resetSave = true;
        } else if (argument == "--no-audio") {
            options.noAudio = true;
        } else if (argument == "--register-url-handler") {
            options.registerUrlHandler = true;
        } else if (argument == "--stats") {
            options.stats = true;
        } else if (argument == "--help" || argument == "-h") {
            // Parsing goes on after a help request, so a wrong argument elsewhere on the line
            // still gives an error.
            options.showHelp = true;
        } else if (argument == "--services-url") {
            if (!hasValue) return {std::nullopt, argument + " needs a value"};
            options.servicesUrl = arguments[++i];
            if (!IsServiceUrl(options.servicesUrl)) {
                return {std::nullopt, "--services-url takes an http:// or https:// URL, not '" + options.servicesUrl + "'"};
            }
            while (options.servicesUrl.ends_with('/')) options.servicesUrl.pop_back();
        } else if (argument == "--analytics-url") {
            if (!hasValue) return {std::nullopt, argument + " needs a value"};
            options.analyticsUrl = arguments[++i];
            if (!IsServiceUrl(options.analyticsUrl)) {
                return {std::nullopt, "--analytics-url takes an http:// or https:// URL, not '" + options.analyticsUrl + "'"};
            }
        } else if (argument == "--deep-link") {
            if (!hasValue) return {std::nullopt, argument + " needs a link"};
            options.deepLink = arguments[++i];
            // The error leaves the link out, as a refused one may be very long or hold control
            // characters.
            if (!IsAcceptableDeepLink(options.deepLink)) {
                return {std::nullopt, "--deep-link takes a link of at most 2 KB without control characters"};
            }
        } else if (argument == "--games-account") {
            if (!hasValue) return {std::nullopt, argument + " needs a name"};
            options.gamesAccount = arguments[++i];
            if (!IsGamesAccount(options.gamesAccount)) {
                return {std::nullopt, "--games-account takes a name of letters, digits, '.', '_' and '-' (at most 64, no leading dot), not '" + options.gamesAccount + "'"};
            }
        } else if (argument == "--drive") {
            if (!hasValue) return {std::nullopt, argument + " needs a game mode"};
            options.drive = arguments[++i];
            if (!IsDrivableMode(options.drive)) {
                return {std::nullopt, "--drive takes a game mode that can be driven (Free, Checkpoint, Traffic), not '" + options.drive + "'"};
            }
        } else if (argument == "--online") {
            if (!hasValue) return {std::nullopt, argument + " needs quick or join:CODE"};
            options.online = arguments[++i];
            // "join:" takes 5 characters, so the bounds leave a room code of 1 to 64: "join:AB12"
            // has size 9 and passes, a bare "join:" does not. The characters of the code are not
            // looked at here.
            const bool join = options.online.starts_with("join:") && options.online.size() > 5 && options.online.size() <= 69;
            if (options.online != "quick" && !join) {
                return {std::nullopt, "--online takes quick or join:CODE, not '" + options.online + "'"};
            }
        } else if (argument == "--frames" || argument == "--seconds" || argument == "--data-dir" ||
                   argument == "--assets-dir" || argument == "--script" || argument == "--audio-out") {
            if (!hasValue) return {std::nullopt, argument + " needs a value"};
            const std::string& value = arguments[++i];
            if (argument == "--data-dir" || argument == "--assets-dir") {
                // An empty folder would later read as an option not given, and the default would
                // silently take its place.
                if (value.empty()) return {std::nullopt, argument + " needs a folder"};
                (argument == "--data-dir" ? options.dataDir : options.assetsDir) = value;
            } else if (argument == "--script" || argument == "--audio-out") {
                if (value.empty()) return {std::nullopt, argument + " needs a file"};
                (argument == "--script" ? options.scriptPath : options.audioOutPath) = value;
            } else if (argument == "--frames") {
                // The optional keeps --frames 0 apart from no --frames at all. When the option is
                // repeated, the last value stands.
                options.frames = ParseCount(value);
                if (!options.frames) return {std::nullopt, "--frames takes a whole number >= 0, not '" + value + "'"};
            } else {
                options.seconds = ParseSeconds(value);
                if (!options.seconds) return {std::nullopt, "--seconds takes a number of seconds >= 0 whose frames can be counted, not '" + value + "'"};
            }
        } else {
            return {std::nullopt, "unknown option '" + argument + "'"};
        }
    }
    // SimulatedFrames would let --frames win and ignore the seconds, so the pair is refused
    // instead.
    if (options.frames && options.seconds) return {std::nullopt, "give --frames or --seconds, not both"};
    if (options.noAudio && !options.audioOutPath.empty()) return {std::nullopt, "give --audio-out or --no-audio, not both"};
    if (std::string wrong = CheckDisplayOptions(options.display, atFrameGiven); !wrong.empty()) {
        return {std::nullopt, wrong};
    }
    // Needs the final values of --headless, --frames and --seconds, so it cannot run inside the
    // loop.
    if (std::string wrong = CheckScreenshotFrame(options); !wrong.empty()) return {std::nullopt, wrong};
    // An empty string stands for not given, which is why empty values were refused above.
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    if (options.gamesAccount.empty()) options.gamesAccount = DefaultGamesAccount();
    return {options, {}};
}
