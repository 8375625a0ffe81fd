// The ads network's log file: one JSON object a line, written as each call and event happens. A file that cannot
// be written is one warning of the game's log; the game goes on without the lines.
#pragma once

#include <functional>
#include <string>

class JsonValue;
class Logger;

class AdsJournal {
public:
    // An empty path writes nothing.
    AdsJournal(std::string path, Logger& log) : file(std::move(path)), logger(log) {}

    bool enabled() const { return !file.empty(); }
    void Append(const JsonValue& line);

private:
    std::string file;
    Logger& logger;
    bool faultReported = false;
};
