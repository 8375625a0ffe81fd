// The headless engine with a hand-driven clock that every test uses: frames(n), seconds(s), real time alone,
// application pause and focus. Each harness writes under its own fresh temporary data folder, removed at the end.
// A harness made while no other lives starts a new run: every class that keeps run-wide state in statics is
// reset before its engine is built, and again once the last harness is gone.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine.h"

// Back to the state of a fresh process for every class that keeps run-wide state in statics (each joined with
// TORVANE_RUN_WIDE_STATE beside its ResetForNewRun). The harness does this itself; a test without one calls it.
void ResetRunWideState();

class EngineHarness {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kRandomSeed = 20261227;

    EngineHarness();
    explicit EngineHarness(EngineSettings settings);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    Engine& engine() { return *core; }
    Engine* operator->() { return core.get(); }
    const std::string& dataDir() const { return folder; }

    void frames(int count, float frameSeconds = kFrameSeconds);
    // Runs whole frames until `total` seconds of unscaled time have passed.
    void seconds(double total, float frameSeconds = kFrameSeconds);
    void realTime(double total) { core->AdvanceRealTime(total); }
    void pause() { core->SetApplicationPaused(true); }
    void resume() { core->SetApplicationPaused(false); }
    void focus(bool focused) { core->SetApplicationFocus(focused); }
    void SetTimeScale(float scale) { core->time().SetTimeScale(scale); }
    // Runs before every frame of frames() and seconds(): a test whose code hands work to real threads waits
    // there for it, so that what a frame sees does not depend on how fast the machine runs those threads.
    void WaitBeforeEachFrame(std::function<void()> wait) { beforeFrame = std::move(wait); }

    // A new root object named after T holding one T.
    template <class T, class... Args>
    T& Spawn(Args&&... args)
    {
        GameObject& object = core->CreateGameObject(TypeName<T>());
        return object.AddComponent<T>(std::forward<Args>(args)...);
    }

    // Tears the engine down and builds a fresh one on the same data folder (a restart of the game).
    void Restart();

    static EngineSettings DefaultSettings(const std::string& dataDir);

private:
    std::string folder;
    EngineSettings base;
    std::unique_ptr<Engine> core;
    std::function<void()> beforeFrame;
};
