// The server's journal, server.jsonl: one JSON object a line (start, each connection approved or rejected with
// its reason, each leave, the relayed calls, shutdown), written through at once so that it survives a kill.
#pragma once

#include <cstdio>
#include <string>

class JsonValue;
class Logger;

class ServerJournal {
public:
    // No file when the folder is empty or the file cannot be opened (logged).
    ServerJournal(const std::string& dataDir, Logger& log);
    ~ServerJournal();
    ServerJournal(const ServerJournal&) = delete;
    ServerJournal& operator=(const ServerJournal&) = delete;

    void Write(const JsonValue& line);
    const std::string& path() const { return filePath; }

private:
    std::string filePath;
    std::FILE* file = nullptr;
};
