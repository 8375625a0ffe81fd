/*
 * ParseGameScript turns a text script into a list of timed actions, one per line. It reads the
 * time itself and hands the rest to ReadAction, which picks the action by its first word and
 * passes gamepad lines on to ReadPad. Errors travel back as text, empty meaning success, and a
 * faulty line costs only itself. Words are views into the line being read, so whatever an action
 * keeps is copied into its own string.
 */
#include "GameScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "ScriptPad.h"

namespace {
std::string_view Trim(std::string_view text)
{
    // The carriage return is trimmed as well, so scripts with Windows line ends read the same.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool ReadNumber(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan", so the finite check is needed to keep them out of times
    // and positions; the stop check refuses trailing text such as "2s".
    return error == std::errc{} && stop == end && std::isfinite(value);
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
        // The text was just trimmed, so it starts with a word and the cut is never empty. For the
        // last word there is no space left, and substr takes all that remains.
        const auto space = text.find_first_of(" \t");
        words.push_back(text.substr(0, space));
        if (space == std::string_view::npos) break;
        text.remove_prefix(space);
    }
    return words;
}

// pad <button> | pad <stick> <x> <y> <duration> | pad <trigger> <value> <duration>
std::string ReadPad(const std::vector<std::string_view>& words, ScriptAction& action)
{
    if (words.size() < 2) return "pad needs a button, stick or trigger name";
    const std::string_view name = words[1];
    action.target = std::string(name);
    if (ScriptPad::Button(name)) {
        if (words.size() != 2) return "pad " + QuoteScriptText(name) + " is a button and takes nothing after it";
        action.kind = ScriptAction::Kind::PadButton;
        return {};
    }
    const std::optional<ScriptPad::Axes> axes = ScriptPad::StickOrTrigger(name);
    if (!axes) return "pad " + QuoteScriptText(name) + " is no button, stick or trigger of the gamepad";
    // The duration follows the values, so it lands in read[values]: a stick given "0 1 0.5" fills
    // read with 0, 1 and 0.5, and holds for 0.5 seconds. The word count is values + 3, for "pad",
    // the name and the duration.
    const std::size_t values = axes->isTrigger() ? 1 : 2;
    double read[3] = {};
    bool ok = words.size() == values + 3;
    for (std::size_t i = 0; ok && i <= values; ++i) ok = ReadNumber(words[i + 2], read[i]);
    if (!ok || read[values] < 0.0) {
        return axes->isTrigger() ? "pad " + std::string(name) + " needs a value and a duration of 0 seconds or more"
                                 : "pad " + std::string(name) + " needs x, y and a duration of 0 seconds or more";
    }
    // A trigger goes from 0 to 1, a stick axis from -1 to 1. The duration is outside this loop and
    // has no upper limit.
    const double low = axes->isTrigger() ? 0.0 : -1.0;
    for (std::size_t i = 0; i < values; ++i) {
        if (read[i] < low || read[i] > 1.0) {
            return "pad " + std::string(name) + " value " + QuoteScriptText(words[i + 2]) + " is outside " +
                   (axes->isTrigger() ? "0..1" : "-1..1");
        }
    }
    action.kind = ScriptAction::Kind::PadAxis;
    action.x = static_cast<float>(read[0]);
    action.y = axes->isTrigger() ? 0.0f : static_cast<float>(read[1]);
    action.holdSeconds = read[values];
    return {};
}

// HH:MM, 00:00 to 23:59, into minutes since midnight; -1 when it is no such time.
int ReadClockTime(std::string_view text)
{
    // The fixed length makes leading zeros necessary: "07:45" gives 7 * 60 + 45 = 465, while
    // "7:45" is refused.
    if (text.size() != 5 || text[2] != ':') return -1;
    int hours = 0;
    int minutes = 0;
    const auto [hoursEnd, hoursError] = std::from_chars(text.data(), text.data() + 2, hours);
    const auto [minutesEnd, minutesError] = std::from_chars(text.data() + 3, text.data() + 5, minutes);
    // Both end checks are needed because from_chars would accept the 1 of "1a". It also reads a
    // minus sign, so "-1:30" gets as far as the test for negative hours.
    if (hoursError != std::errc{} || minutesError != std::errc{} || hoursEnd != text.data() + 2 ||
        minutesEnd != text.data() + 5 || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return -1;
    }
    return hours * 60 + minutes;
}

// Reads the action of one line after its time; an empty text means success.
std::string ReadAction(std::string_view rest, ScriptAction& action)
{
    const std::vector<std::string_view> words = Words(rest);
    if (words.empty()) return "an action is missing after the time";
    const std::string_view verb = words[0];
    const std::size_t arguments = words.size() - 1;
    if (verb == "tap") {
        // The name is taken from the raw text after the three letters of "tap", not from the
        // words, so object names may contain spaces, and runs of spaces inside them are kept.
        const std::string_view name = Trim(Trim(rest).substr(3));
        if (name.empty()) return "tap needs an object name";
        action.kind = ScriptAction::Kind::Tap;
        action.target = std::string(name);
    } else if (verb == "key") {
        if (arguments != 1) return "key needs exactly one key name";
        action.kind = ScriptAction::Kind::Key;
        action.target = std::string(words[1]);
    } else if (verb == "hold") {
        // The count is tested first, which keeps words[2] from being read when it is not there. A
        // failed line may leave the action half filled; ParseGameScript then drops it.
        if (arguments != 2 || !ReadNumber(words[2], action.holdSeconds) || action.holdSeconds < 0.0) {
            return "hold needs a key name and a duration of 0 seconds or more";
        }
        action.kind = ScriptAction::Kind::Hold;
        action.target = std::string(words[1]);
    } else if (verb == "touch") {
        double x = 0.0;
        double y = 0.0;
        if (arguments != 2 || !ReadNumber(words[1], x) || !ReadNumber(words[2], y)) return "touch needs two numbers, x and y";
        action.kind = ScriptAction::Kind::Touch;
        action.x = static_cast<float>(x);
        action.y = static_cast<float>(y);
    } else if (verb == "tilt") {
        double values[4] = {};
        bool read = arguments == 4;
        for (std::size_t i = 0; read && i < 4; ++i) read = ReadNumber(words[i + 1], values[i]);
        if (!read || values[3] < 0.0) return "tilt needs x, y and z in g and a duration of 0 seconds or more";
        action.kind = ScriptAction::Kind::Tilt;
        action.x = static_cast<float>(values[0]);
        action.y = static_cast<float>(values[1]);
        action.z = static_cast<float>(values[2]);
        action.holdSeconds = values[3];
    } else if (verb == "pad") {
        return ReadPad(words, action);
    } else if (verb == "daytime") {
        // A wrong number of words is turned into -1, so it shares the message for a bad time.
        action.minutes = arguments == 1 ? ReadClockTime(words[1]) : -1;
        if (action.minutes < 0) return "daytime needs a time of day as HH:MM, 00:00 to 23:59";
        action.kind = ScriptAction::Kind::Daytime;
    } else if (verb == "steer") {
        double heading = 0.0;
        // 360 itself is refused, since it is the same heading as 0.
        if (arguments != 2 || !ReadNumber(words[1], heading) || heading < 0.0 || heading >= 360.0 ||
            !ReadNumber(words[2], action.holdSeconds) || action.holdSeconds < 0.0) {
            return "steer needs a compass heading in degrees (0 to under 360) and a duration of 0 seconds or more";
        }
        action.kind = ScriptAction::Kind::Steer;
        action.x = static_cast<float>(heading);
    } else if (verb == "quit") {
        if (arguments != 0) return "quit takes nothing after it";
        action.kind = ScriptAction::Kind::Quit;
    } else {
        return "unknown action " + QuoteScriptText(verb) + " (tap, key, hold, touch, tilt, pad, daytime, steer or quit)";
    }
    return {};
}
}  // namespace

std::string QuoteScriptText(std::string_view text)
{
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so only other
        // bytes are counted as characters.
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        // Stops at the first byte of the character after the last one allowed, so the cut never
        // splits a character. With a limit of 2, "abc" stops at c and keeps "ab".
        if (startsCharacter && characters++ == kQuotedScriptCharacters) break;
    }
    if (end == text.size()) return "'" + std::string(text) + "'";
    // The size given is that of the whole text in bytes, not of the part shown.
    return "'" + std::string(text.substr(0, end)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

GameScriptParse ParseGameScript(std::string_view text)
{
    GameScriptParse parse;
    std::istringstream lines{std::string(text)};
    int lineNumber = 0;
    for (std::string raw; std::getline(lines, raw);) {
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++lineNumber;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.starts_with('#')) continue;
        const auto space = line.find_first_of(" \t");
        ScriptAction action;
        action.line = lineNumber;
        const std::string_view time = line.substr(0, space);
        std::string error;
        if (!ReadNumber(time, action.seconds) || action.seconds < 0.0) {
            error = QuoteScriptText(time) + " is not a time in seconds (0 or more)";
        } else {
            // A line holding only a time passes on an empty text, which ReadAction reports as a
            // missing action.
            error = ReadAction(space == std::string_view::npos ? std::string_view{} : line.substr(space), action);
        }
        if (!error.empty()) {
            parse.errors.push_back("line " + std::to_string(lineNumber) + ": " + error + "; the line is left out");
            continue;
        }
        parse.actions.push_back(std::move(action));
    }
    // Lines may stand in any order in the script. The sort is stable, so actions with the same
    // time keep the order in which they were written.
    std::stable_sort(parse.actions.begin(), parse.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.seconds < b.seconds; });
    return parse;
}
