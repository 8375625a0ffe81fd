// platform/links.h: opening a link in the system browser. The app picks the opener once: the desktop's
// (xdg-open, given the link as one argument, never through a shell) or the headless one, which only writes the
// link to the log. A failure comes back as a result with an error text.
//
// Both openers take only the safe form of a link (IsSafeLinkURL) and refuse anything else with an error line, so
// a link from a label, a store page or a configuration value can never start a program or open a local file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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

// An absolute https URL: it begins with "https://" (any case) and a host, and holds no whitespace or control
// characters (ASCII, the C1 range, no-break and line separators).
bool IsSafeLinkURL(std::string_view url);

// `program` is the system opener; tests point it at a recorder.
std::unique_ptr<LinkOpener> MakeSystemLinkOpener(Logger& log, std::string program = "xdg-open");
std::unique_ptr<LinkOpener> MakeLoggingLinkOpener(Logger& log);
