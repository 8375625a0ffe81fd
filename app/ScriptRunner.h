// Plays a parsed --script against a running game: before each frame, every action whose time has come runs
// once, in order. A button that is not there yet at its tap's time is tried again each frame for up to
// kTapWaitSeconds (screens open after their fades and loads); a target still missing then, or any other bad
// target, is reported as an error line and the run goes on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameScript.h"
#include "ScriptPad.h"

class Engine;
class ScriptedInput;

class ScriptRunner {
public:
    static constexpr double kTapWaitSeconds = 2.0;

    // Presses the active, interactable button of that object name; false when there is none.
    using ButtonPress = std::function<bool(std::string_view objectName)>;

    // Sets the day/night look to a time of day (minutes since midnight); false when the scene has none.
    using DaytimeSet = std::function<bool(int minutes)>;

    // The driven car's compass heading in degrees (0 north along +z, 90 east along +x); none without a car.
    using HeadingRead = std::function<std::optional<float>()>;

    // A steer line's stick: full lock at this many degrees off the heading, in proportion below.
    static constexpr float kSteerFullLockDegrees = 90.0f;
    static constexpr float kSteerStickStep = 0.02f;   // smaller changes are not sent
    // The stick aims at where the heading will be this far ahead at its present rate of turn, so a car at speed
    // or at a low frame rate does not weave about the heading.
    static constexpr float kSteerLeadSeconds = 0.5f;

    ScriptRunner(Engine& engine, ScriptedInput& input, ButtonPress pressButton, std::vector<ScriptAction> actions);
    void SetDaytimeHandler(DaytimeSet handler) { setDaytime = std::move(handler); }
    void SetHeadingReader(HeadingRead reader) { readHeading = std::move(reader); }

    // Runs what is due at `unscaledSeconds` since the start of the run, releases held keys and ends a tilt
    // whose time is up.
    void Advance(double unscaledSeconds);
    // At the end of the run: a tap still waiting for its button never happened, and is reported as missing.
    void ReportUnfinished();
    bool finished() const
    {
        return next >= actions.size() && pendingTaps.empty() && !pendingDaytime && held.empty() && !tiltEndsAt && padReleases.empty() && padRests.empty() && !steering;
    }

private:
    struct HeldKey {
        std::string key;
        double releaseAt;
    };
    struct PadRest {
        std::string control;
        double at;
    };
    struct Steering {
        int line;
        float heading;
        double until;
        std::optional<float> stickX;   // what the stick was last sent
        std::optional<float> lastHeading;
        double lastSeconds = 0.0;
    };
    struct PendingTap {
        ScriptAction action;
        double giveUpAt;
    };
    void Run(const ScriptAction& action);
    void ReleasePadControls(double unscaledSeconds);
    void RetryPendingTaps(double unscaledSeconds);
    void RetryPendingDaytime();
    void Steer(double unscaledSeconds);
    float SteerStick(float heading, double unscaledSeconds);
    void Report(const ScriptAction& action, const std::string& problem) const;
    void ReportMissingButton(const ScriptAction& tap) const;

    Engine& engine;
    ScriptedInput& input;
    ButtonPress pressButton;
    DaytimeSet setDaytime;
    HeadingRead readHeading;
    std::vector<ScriptAction> actions;
    std::size_t next = 0;
    std::optional<ScriptAction> pendingDaytime;
    std::vector<PendingTap> pendingTaps;   // taps whose button had not appeared yet, oldest first
    std::vector<HeldKey> held;
    std::optional<double> tiltEndsAt;   // a later tilt replaces the one before, and its end
    std::vector<GamepadButton> padReleases;   // pressed last frame, released at the next advance
    std::vector<PadRest> padRests;            // sticks and triggers back to rest at their time
    std::optional<Steering> steering;         // a later steer line replaces the one before
};
