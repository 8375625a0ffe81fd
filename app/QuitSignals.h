// SIGINT and SIGTERM (Ctrl-C, a terminal closing, a service manager) end the game the normal way: the handler
// only notes the signal, and the frame loop, which reads it on every pass, ends the run as a quit would (the
// quit hooks run, a waiting save is written, the exit code is 0). A second signal ends the process at once, for
// a game that does not come round to its loop. Installed while the object lives; the previous handlers come
// back after it, and install it before the window opens, so SDL leaves these signals to it.
#pragma once

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The first quit signal received, 0 while none came.
    static int received();
    static const char* Name(int signal);
};
