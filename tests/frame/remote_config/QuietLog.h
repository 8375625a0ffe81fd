// A log that keeps its lines for the test and prints nothing.
#pragma once

#include <memory>

#include "platform/log.h"

struct QuietLog : Logger {
    QuietLog() { SetHandler(std::make_shared<StreamLogHandler>("", false)); }
};
