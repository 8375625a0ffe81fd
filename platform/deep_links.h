// platform/deep_links.h: the links that open the game. A run has its launch link (empty when none) and, while
// it runs, hears further links through DeepLinkActivated, raised on the main thread.
//
// On the desktop a running game listens on a Unix socket of its data folder ("deeplink.sock", mode 0600, only
// its own user may connect). A second game started on the same folder with a link hands the link over to it
// (HandOverDeepLink) and ends. A socket left by a killed run answers no one: it is replaced.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/event.h"

class Logger;
class MainThreadQueue;

class DeepLinks {
public:
    explicit DeepLinks(std::string launch) : launchUrl(std::move(launch)) {}

    static constexpr std::size_t kMostUnheard = 16;

    const std::string& LaunchUrl() const { return launchUrl; }
    // A link that comes while no one listens yet (a hand-over early in the start-up) waits for TakeUnheard; past
    // kMostUnheard waiting, the oldest goes.
    void Activate(const std::string& link)
    {
        if (DeepLinkActivated.HasListeners()) return DeepLinkActivated.Raise(link);
        if (unheard.size() == kMostUnheard) unheard.erase(unheard.begin());
        unheard.push_back(link);
    }
    // The links that came while no one listened, oldest first; each is given once.
    std::vector<std::string> TakeUnheard() { return std::exchange(unheard, {}); }

    Event<std::string> DeepLinkActivated;

private:
    std::string launchUrl;
    std::vector<std::string> unheard;
};

inline constexpr std::size_t kDeepLinkMaxBytes = 2048;
inline constexpr const char* kDeepLinkSocketName = "deeplink.sock";

// At most 2 KB, not empty, and without control characters.
bool IsAcceptableDeepLink(std::string_view link);

// The listening socket of a running game; closing it (destruction) removes the socket file.
class DeepLinkListener {
public:
    virtual ~DeepLinkListener() = default;
    virtual const std::string& SocketPath() const = 0;
};

// Listens on `dataFolder`/deeplink.sock; every acceptable link that arrives is handed to `links` on the main
// thread. None, with a warning in the log, when the socket cannot be made.
std::unique_ptr<DeepLinkListener> ListenForDeepLinks(const std::string& dataFolder, DeepLinks& links,
                                                     MainThreadQueue& mainThread, Logger& log);

// True when a game runs on `dataFolder` and took `link`.
bool HandOverDeepLink(const std::string& dataFolder, std::string_view link);

// The link scheme the desktop hands to the game ("torvane://..."), a setting with this default.
inline constexpr const char* kDefaultDeepLinkScheme = "torvane";
inline constexpr const char* kUrlHandlerDesktopFile = "torvane-url-handler.desktop";

// A scheme name: a letter, then letters, digits, '+', '-' or '.'.
bool IsUrlScheme(std::string_view scheme);
// The desktop entry that opens links of `scheme` with `executable` (and `--data-dir dataDir` unless empty).
// Empty when a path holds a line break, which no desktop entry can carry.
std::string UrlHandlerDesktopEntry(const std::string& executable, const std::string& dataDir, const std::string& scheme);
// The XDG applications folder: $XDG_DATA_HOME/applications, else ~/.local/share/applications.
std::string XdgApplicationsFolder();
// Writes the desktop entry to the applications folder and makes it the scheme's handler with `xdg-mime`
// (run directly, without a shell). Empty on success, else what went wrong.
std::string RegisterUrlHandler(const std::string& executable, const std::string& dataDir, const std::string& scheme);
