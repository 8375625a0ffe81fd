/*
 * Swaps in one handler for the quit signals and puts the old ones back at the end. The flag and
 * the saved handlers are file-wide, so only one object may live at a time: a second would save
 * this handler as the previous one.
 */
#include "QuitSignals.h"

#include <signal.h>

#include <csignal>
#include <iterator>

namespace {
constexpr int kQuitSignals[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t receivedSignal = 0;
struct sigaction previous[std::size(kQuitSignals)];

// Only async-signal-safe calls here. The second signal takes its default action: the process ends by it.
extern "C" void NoteQuitSignal(int number)
{
    if (receivedSignal != 0) {
        std::signal(number, SIG_DFL);
        // The signal is blocked while its handler runs, so the raised one takes effect when the
        // handler returns.
        std::raise(number);
        return;
    }
    receivedSignal = number;
}
}  // namespace

QuitSignals::QuitSignals()
{
    // Cleared before the handlers go in, so a signal arriving during the installation is kept.
    receivedSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals()
{
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &previous[i], nullptr);
    receivedSignal = 0;
}

int QuitSignals::received()
{
    return receivedSignal;
}

const char* QuitSignals::Name(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
    }
}
