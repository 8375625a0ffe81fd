#include "ScriptRunner.h"

#include <algorithm>

#include "ScriptedInput.h"
#include "platform/engine.h"

ScriptRunner::ScriptRunner(Engine& owner, ScriptedInput& device, ButtonPress press, std::vector<ScriptAction> script)
    : engine(owner), input(device), pressButton(std::move(press)), actions(std::move(script))
{
}

void ScriptRunner::Advance(double unscaledSeconds)
{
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
    while (next < actions.size() && actions[next].seconds <= unscaledSeconds) Run(actions[next++]);
}

void ScriptRunner::Report(const ScriptAction& action, const std::string& problem) const
{
    engine.log().Error("line " + std::to_string(action.line) + ": " + problem + "; the run goes on", "Script");
}

void ScriptRunner::Run(const ScriptAction& action)
{
    switch (action.kind) {
    case ScriptAction::Kind::Tap:
        if (!pressButton || !pressButton(action.target)) {
            Report(action, "tap " + QuoteScriptText(action.target) + ": no active, interactable button of that name");
        }
        break;
    case ScriptAction::Kind::Key:
        if (!input.KeyDown(action.target)) {
            Report(action, "key " + QuoteScriptText(action.target) + " is not a key name");
            break;
        }
        input.KeyUp(action.target);
        break;
    case ScriptAction::Kind::Hold:
        if (!input.KeyDown(action.target)) {
            Report(action, "hold " + QuoteScriptText(action.target) + " is not a key name");
            break;
        }
        held.push_back({action.target, action.seconds + action.holdSeconds});
        break;
    case ScriptAction::Kind::Touch:
        input.Touch(action.x, action.y);
        break;
    case ScriptAction::Kind::Tilt:
        input.Tilt({action.x, action.y, action.z});
        tiltEndsAt = action.seconds + action.holdSeconds;
        break;
    case ScriptAction::Kind::Quit:
        engine.log().Info("line " + std::to_string(action.line) + ": quit", "Script");
        engine.Quit(0);
        break;
    }
}
