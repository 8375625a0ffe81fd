// platform/links.h: opening a link in the system browser. The app picks the opener once: the desktop's
// (xdg-open, given the link as one argument, never through a shell) or the headless one, which only writes the
// link to the log. A failure comes back as a result with an error text.
#pragma once

#include <memory>
#include <string>

class Logger;

struct LinkOpen {
    bool opened = false;
    std::string error;
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual LinkOpen OpenURL(const std::string& url) = 0;
};

std::unique_ptr<LinkOpener> MakeSystemLinkOpener(Logger& log);
std::unique_ptr<LinkOpener> MakeLoggingLinkOpener(Logger& log);
