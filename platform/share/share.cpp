/*
 * Turns a request into one quoted, escaped line and logs it, after storing a copy of the request
 * in the sheet's own list.
 */
#include "platform/share.h"

#include <cstdio>

#include "platform/log.h"

namespace {
constexpr const char* kShareTag = "Share";

std::string Quoted(const std::string& value)
{
    std::string out = "\"";
    for (const char c : value) {
        // Read as unsigned, so a UTF-8 byte such as 0xC3 is not negative where char is signed, and
        // passes through instead of counting as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}
}  // namespace

std::string LocalShareSheet::LogLine(const ShareRequest& request)
{
    return "file " + Quoted(request.filePath) + " subject " + Quoted(request.subject) + " text " +
           Quoted(request.text) + " title " + Quoted(request.title);
}

void LocalShareSheet::Share(const ShareRequest& request)
{
    shared.push_back(request);
    logger.Info(LogLine(request), kShareTag);
}
