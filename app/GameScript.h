// The --script file of the game: one timed action a line, steering a run end to end.
//
//     # comment
//     <seconds> tap <object name>        the active, interactable button of that object name
//     <seconds> key <key>                pressed and released
//     <seconds> hold <key> <duration>    held down for that many seconds
//     <seconds> touch <x> <y>            a touch at screen pixels
//     <seconds> tilt <x> <y> <z> <duration>   the accelerometer reads (x, y, z) in g, then 0 again
//     <seconds> pad <button>             the scripted gamepad's button, pressed for one frame
//     <seconds> pad <stick> <x> <y> <duration>   a stick held there (-1..1 each), then back to rest
//     <seconds> pad <trigger> <value> <duration>  a trigger held there (0..1), then released
//     <seconds> daytime <HH:MM>          the day/night look at that time of day, as photo mode's slider sets it
//     <seconds> steer <heading> <duration>   the gamepad's left stick turns the driven car to that compass heading
//     <seconds> quit
//
// Seconds count unscaled time from the start of the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ScriptAction {
    enum class Kind { Tap, Key, Hold, Touch, Tilt, PadButton, PadAxis, Daytime, Steer, Quit };
    int line = 0;
    double seconds = 0.0;
    Kind kind = Kind::Quit;
    std::string target;         // tap: the object name; key, hold: the key name; pad: the control's name
    double holdSeconds = 0.0;   // hold, tilt, pad stick or trigger, steer
    float x = 0.0f;             // touch: pixels; tilt: g; pad: stick x or trigger value; steer: heading in degrees
    float y = 0.0f;
    float z = 0.0f;             // tilt
    int minutes = 0;            // daytime: minutes since midnight, 0..1439
};

struct GameScriptParse {
    std::vector<ScriptAction> actions;   // in time order; equal times keep the file's order
    std::vector<std::string> errors;     // one text per line that was left out, naming the line
};

GameScriptParse ParseGameScript(std::string_view text);

// A piece of a script line as the log quotes it: in single quotes, cut after kQuotedScriptCharacters characters
// (whole UTF-8 characters) with its full size said, so a huge line cannot make a huge log.
inline constexpr std::size_t kQuotedScriptCharacters = 200;
std::string QuoteScriptText(std::string_view text);
