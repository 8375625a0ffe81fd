/*
 * Words the reason for a run's end and carries the end out in a fixed order: listener, log,
 * shutdown.
 */
#include "RunEnd.h"

#include <sstream>

#include "QuitSignals.h"
#include "platform/deep_links.h"
#include "platform/engine.h"

namespace {
std::unique_ptr<DeepLinkListener>& RunEndDeepLinkListener()
{
    static std::unique_ptr<DeepLinkListener> listener;
    return listener;
}
}  // namespace

void CloseAtRunEnd(std::unique_ptr<DeepLinkListener> listener) { RunEndDeepLinkListener() = std::move(listener); }

std::optional<std::string> StopReason(const Engine& engine)
{
    // The signal is asked first, so the log names it even when the game has quit too.
    if (const int signal = QuitSignals::received()) return std::string(QuitSignals::Name(signal)) + " was received";
    if (engine.quitRequested()) return "the game quit";
    return std::nullopt;
}

std::string LimitReason(const AppOptions& options)
{
    if (options.frames) return "its " + std::to_string(*options.frames) + " frames (--frames) have run";
    std::ostringstream seconds;
    // A stream prints 2.5 as 2.5, where std::to_string would give 2.500000.
    seconds << options.seconds.value_or(0.0);
    return "its " + seconds.str() + " seconds (--seconds) have passed";
}

int EndRun(Engine& engine, const std::string& reason, const RunSummary* summary)
{
    // The listener sits in a static and would otherwise last until the process's static objects
    // are destroyed, after the engine's shutdown. With no listener this does nothing.
    RunEndDeepLinkListener().reset();
    engine.log().Info("The run ends: " + reason + "; exit code " + std::to_string(engine.exitCode()), "Run");
    if (summary) engine.log().Info(summary->Line(), "Run");
    engine.Shutdown();
    return engine.exitCode();
}
