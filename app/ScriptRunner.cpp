/*
 * Plays timed actions on a scripted input device, driven by Advance with the run's unscaled
 * seconds. Each call first ends what is due, then retries what is waiting, then steers, and starts
 * new actions last. An action that lasts leaves a record with its end time for later calls to work
 * off. The actions must be in time order, because a single index walks them and stops at the first
 * that is not yet due.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ScriptedInput.h"
#include "platform/engine.h"

ScriptRunner::ScriptRunner(Engine& owner, ScriptedInput& device, ButtonPress press, std::vector<ScriptAction> script)
    : engine(owner), input(device), pressButton(std::move(press)), actions(std::move(script))
{
}

void ScriptRunner::Advance(double unscaledSeconds)
{
    // Releases go before new actions, so a key held until second 5 is up before a line of second 5
    // presses it again.
    for (auto it = held.begin(); it != held.end();) {
        if (it->releaseAt > unscaledSeconds) {
            ++it;
            continue;
        }
        input.KeyUp(it->key);
        it = held.erase(it);
    }
    if (tiltEndsAt && *tiltEndsAt <= unscaledSeconds) {
        tiltEndsAt.reset();
        input.Tilt(Vector3::zero());
    }
    ReleasePadControls(unscaledSeconds);
    RetryPendingTaps(unscaledSeconds);
    RetryPendingDaytime();
    // Only a steer already under way moves here; one started by the actions below takes its first
    // step in Run.
    Steer(unscaledSeconds);
    while (next < actions.size() && actions[next].seconds <= unscaledSeconds) Run(actions[next++]);
}

// A button pressed by the previous advance goes up now: one frame held. A stick or trigger whose time is up
// goes back to rest, unless a later line moved it again.
void ScriptRunner::ReleasePadControls(double unscaledSeconds)
{
    for (GamepadButton button : padReleases) input.PadButton(button, false);
    padReleases.clear();
    for (auto it = padRests.begin(); it != padRests.end();) {
        if (it->at > unscaledSeconds) {
            ++it;
            continue;
        }
        if (const auto axes = ScriptPad::StickOrTrigger(it->control)) input.PadAxes(*axes, 0.0f, 0.0f);
        it = padRests.erase(it);
    }
}

void ScriptRunner::RetryPendingTaps(double unscaledSeconds)
{
    // The press is tried before the deadline is looked at, so the advance that reaches giveUpAt
    // still makes a last attempt.
    std::erase_if(pendingTaps, [this, unscaledSeconds](const PendingTap& tap) {
        if (pressButton(tap.action.target)) return true;
        if (unscaledSeconds < tap.giveUpAt) return false;
        ReportMissingButton(tap.action);
        return true;
    });
}

// A time of day waits for a scene with day and night (the drive after the menu); a later one replaces it.
void ScriptRunner::RetryPendingDaytime()
{
    // A setter that returns false leaves the request in place for the next advance; there is no
    // deadline.
    if (!pendingDaytime || !setDaytime || !setDaytime(pendingDaytime->minutes)) return;
    const int minutes = pendingDaytime->minutes;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", minutes / 60, minutes % 60);
    engine.log().Info("line " + std::to_string(pendingDaytime->line) + ": daytime " + clock, "Script");
    pendingDaytime.reset();
}

// Each frame of a steer line the left stick leans towards the heading by how far off the car points, so the car
// keeps to it whatever the frame rate; without a car the stick rests. At the line's end the stick rests.
void ScriptRunner::Steer(double unscaledSeconds)
{
    if (!steering) return;
    const bool over = unscaledSeconds >= steering->until;
    const std::optional<float> heading = readHeading ? readHeading() : std::nullopt;
    const float x = heading && !over ? SteerStick(*heading, unscaledSeconds) : 0.0f;
    // Small changes are held back until they reach the step. The comparison is with the last value
    // sent, not the last one computed, so a slow drift still gets through. The end is sent
    // regardless, to bring the stick to rest.
    if (over || !steering->stickX || Mathf::Abs(x - *steering->stickX) >= kSteerStickStep) {
        input.PadAxes(*ScriptPad::StickOrTrigger("lstick"), x, 0.0f);
        steering->stickX = x;
    }
    if (!over) return;
    // The remainder comes after the rounding: 359.6 rounds to 360 and is logged as 0.
    const std::string where = heading ? "at heading " + std::to_string(std::lround(*heading) % 360) : "without a car";
    engine.log().Info("line " + std::to_string(steering->line) + ": steer ends " + where, "Script");
    steering.reset();
}

// Steers by where the car will soon point, not where it points now, which eases the stick off
// before the heading is reached. Going from 10 to 12 degrees in 0.1 s is a rate of 20 degrees a
// second, so kSteerLeadSeconds times 20 is added to 12. The first step has no earlier heading and
// uses the current one. DeltaAngle takes the short way round: from 350 to 10 is 20 degrees, not
// -340.
float ScriptRunner::SteerStick(float heading, double unscaledSeconds)
{
    const double seconds = unscaledSeconds - steering->lastSeconds;
    float ahead = heading;
    if (steering->lastHeading && seconds > 0.0) {
        const float rate = Mathf::DeltaAngle(*steering->lastHeading, heading) / static_cast<float>(seconds);
        ahead += rate * kSteerLeadSeconds;
    }
    steering->lastHeading = heading;
    steering->lastSeconds = unscaledSeconds;
    return Mathf::Clamp(Mathf::DeltaAngle(ahead, steering->heading) / kSteerFullLockDegrees, -1.0f, 1.0f);
}

void ScriptRunner::ReportUnfinished()
{
    for (const PendingTap& tap : pendingTaps) ReportMissingButton(tap.action);
    pendingTaps.clear();
}

void ScriptRunner::ReportMissingButton(const ScriptAction& tap) const
{
    Report(tap, "tap " + QuoteScriptText(tap.target) + ": no active, interactable button of that name");
}

void ScriptRunner::Report(const ScriptAction& action, const std::string& problem) const
{
    engine.log().Error("line " + std::to_string(action.line) + ": " + problem + "; the run goes on", "Script");
}

void ScriptRunner::Run(const ScriptAction& action)
{
    switch (action.kind) {
    case ScriptAction::Kind::Tap:
        if (!pressButton) {
            ReportMissingButton(action);
            break;
        }
        // The wait counts from the line's own second, not from the advance that ran it. Only this
        // place queues taps, and only with a press function set, so the retry can call it
        // unchecked.
        if (!pressButton(action.target)) pendingTaps.push_back({action, action.seconds + kTapWaitSeconds});
        break;
    case ScriptAction::Kind::Key:
        if (!input.KeyDown(action.target)) {
            Report(action, "key " + QuoteScriptText(action.target) + " is not a key name");
            break;
        }
        // Down and up reach the device within one advance, unlike a pad button, which stays down
        // until the next.
        input.KeyUp(action.target);
        break;
    case ScriptAction::Kind::Hold:
        if (!input.KeyDown(action.target)) {
            Report(action, "hold " + QuoteScriptText(action.target) + " is not a key name");
            break;
        }
        // The end is reckoned from the script's time, so a late frame does not shift it: a line at
        // 2.0 held for 1 s is due at 3.0 even if it ran at 2.02.
        held.push_back({action.target, action.seconds + action.holdSeconds});
        break;
    case ScriptAction::Kind::Touch:
        input.Touch(action.x, action.y);
        break;
    case ScriptAction::Kind::Tilt:
        input.Tilt({action.x, action.y, action.z});
        // A later tilt overwrites this end, so the earlier one cannot cut it short.
        tiltEndsAt = action.seconds + action.holdSeconds;
        break;
    case ScriptAction::Kind::PadButton:
        if (const auto button = ScriptPad::Button(action.target)) {
            engine.log().Info("pad " + action.target, "Script");
            input.PadButton(*button, true);
            padReleases.push_back(*button);
        }
        break;
    case ScriptAction::Kind::PadAxis:
        if (const auto axes = ScriptPad::StickOrTrigger(action.target)) {
            // An earlier line's rest must go. A stick moved at second 1 for 5 s and again at 3 for
            // 10 s would otherwise drop to rest at 6 instead of 13.
            std::erase_if(padRests, [&action](const PadRest& rest) { return rest.control == action.target; });
            input.PadAxes(*axes, action.x, action.y);
            padRests.push_back({action.target, action.seconds + action.holdSeconds});
        }
        break;
    case ScriptAction::Kind::Daytime:
        pendingDaytime = action;
        // Tried at once, through the same path as the retries.
        RetryPendingDaytime();
        break;
    case ScriptAction::Kind::Steer:
        // A rest still waiting for this stick would centre it in the middle of the steer, and
        // Steer resends only after a large enough change.
        std::erase_if(padRests, [](const PadRest& rest) { return rest.control == "lstick"; });
        steering = Steering{action.line, action.x, action.seconds + action.holdSeconds};
        // The first step uses the line's own time, so a duration of 0 ends here at once.
        Steer(action.seconds);
        break;
    case ScriptAction::Kind::Quit:
        engine.log().Info("line " + std::to_string(action.line) + ": quit", "Script");
        // Only asks for the end: the loop in Advance still runs further lines that are due.
        engine.Quit(0);
        break;
    }
}
