/*
 * Appends each JSON value as one line to a file that is opened once in the constructor and closed
 * in the destructor.
 */
#include "ServerJournal.h"

#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"

ServerJournal::ServerJournal(const std::string& dataDir, Logger& log)
    : filePath((dataDir.empty() ? std::string(".") : dataDir) + "/server.jsonl")
{
    file = std::fopen(filePath.c_str(), "a");
    if (!file) log.Error("cannot open " + filePath + ": " + std::strerror(errno));
}

ServerJournal::~ServerJournal()
{
    if (file) std::fclose(file);
}

void ServerJournal::Write(const JsonValue& line)
{
    // Without an open file the line is dropped quietly; the constructor has already logged why.
    if (!file) return;
    const std::string text = line.Dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}
