// platform/share.h: the system share sheet: a picture or a text handed to whatever the player picks to send it
// with. The app picks the sheet once; this build has the desktop and headless stand-in, which keeps every request
// and writes it to the log, so a run shows what would have gone out.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Logger;

struct ShareRequest {
    std::string filePath;   // the file attached; empty when none is
    std::string subject;
    std::string text;
    std::string title;      // the sheet's own title
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Opens the sheet; the player may still send nothing, and the caller is not told.
    virtual void Share(const ShareRequest& request) = 0;
};

// Keeps each request and logs it as one line of tag "Share": the values are quoted, and quotes, backslashes and
// control characters in them are escaped, so a typed text can neither break the line nor forge another.
class LocalShareSheet final : public ShareSheet {
public:
    explicit LocalShareSheet(Logger& log) : logger(log) {}
    void Share(const ShareRequest& request) override;
    const std::vector<ShareRequest>& requests() const { return shared; }

    // The log line of a request, without the tag.
    static std::string LogLine(const ShareRequest& request);

private:
    Logger& logger;
    std::vector<ShareRequest> shared;
};
