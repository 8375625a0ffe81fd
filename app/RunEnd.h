// How a run of the game ends, whichever loop drives its frames: the loop stops as soon as the game has quit or
// a quit signal came, or when its --frames or --seconds are over. Then the quit hooks run (a save that is still
// waiting is written at once), the log says why the run ended, and the exit code is the game's.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "AppOptions.h"
#include "RunSummary.h"

class DeepLinkListener;
class Engine;

// Why the loop must stop before its next step; none while the run goes on.
std::optional<std::string> StopReason(const Engine& engine);
// The reason when the run's --frames or --seconds are over.
std::string LimitReason(const AppOptions& options);
// Logs the reason (and the summary line, when the run keeps one), shuts the engine down and returns the exit
// code.
int EndRun(Engine& engine, const std::string& reason, const RunSummary* summary = nullptr);
// The deep-link socket of the run: EndRun closes it (removing its file) before anything else, however the
// run ended.
void CloseAtRunEnd(std::unique_ptr<DeepLinkListener> listener);
