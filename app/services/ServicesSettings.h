// The services app's test-settings file (--settings FILE): one JSON object with a section per service, e.g.
// {"packs": {"hd_assets": {"rate_mb_s": 2}}}. A service asks for its own section by name each time it needs it;
// the file is read again whenever its modification time or size has changed, so a test can change the settings
// while the app runs. A missing file, or one that is not a JSON object, gives empty sections; a problem is
// logged once per change of the file. Safe to use from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/json.h"

class ServicesSettings {
public:
    using LogLine = std::function<void(const std::string&)>;

    // An empty path: no settings file, every section is empty.
    explicit ServicesSettings(std::string path = {}, LogLine log = {});

    // The section's value as the file has it now; null when the file has no such section.
    JsonValue Section(std::string_view name) const;
    const std::string& path() const { return file; }

private:
    struct Stamp {
        bool exists = false;
        std::int64_t modifiedNanoseconds = 0;
        std::uint64_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp CurrentStamp() const;
    void ReloadIfChanged() const;   // with the mutex held

    std::string file;
    LogLine log;
    mutable std::mutex mutex;
    mutable bool loaded = false;
    mutable Stamp stamp;
    mutable JsonValue root;
};
