// A log handler that drops everything logged through it. Only the dormant application-state start-up makes one.
#pragma once

#include "platform/log.h"

class CustomLogger final : public ILogHandler {
public:
    void LogFormat(LogType, std::string_view, std::string_view) override {}
    void LogException(std::string_view, std::string_view) override {}
};
