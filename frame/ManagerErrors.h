// The crash-report facade: breadcrumbs, custom keys, non-fatal reports and the plugin bitmask, all static so
// every caller reaches it without an instance. The component is only its start-up form.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/IManagerable.h"
#include "frame/PluginState.h"
#include "platform/component.h"
#include "platform/run_wide_state.h"

class ManagerErrors : public Component, public ManagerableBase {
public:
    enum class BreadcrumbType { Navigation = 0, Request = 1, Process = 2, Log = 3, User = 4, State = 5, Error = 6, Manual = 7 };
    enum class Severity { Log = 0, Warning = 1, Error = 2 };
    using PluginState = ::PluginState;
    enum class Plugin { InternetConnection = 0, ManagerErrors = 1, InApps = 2, Reserved = 3, Cloud = 4, Crashlytics = 5,
                        ManagerAnalytics = 6, Admob = 7 };
    // Metadata keeps insertion order: the breadcrumb line lists entries in the order they were added.
    using Metadata = std::vector<std::pair<std::string, std::string>>;

    struct Breadcrumb {
        std::string Name;
        BreadcrumbType Type = BreadcrumbType::Manual;
        Metadata metadata;
        bool hasMetadata = false;
    };

    struct BitMaskState {
        std::map<Plugin, PluginState> currentStates;
        int Bitmask() const;
        std::string Text() const;   // upper-case hexadecimal, no leading zeros
    };

    ManagerErrors();

    static void BreadcrumbMessage(const std::string& log);
    static void BreadcrumbMessage(const std::string& message, BreadcrumbType type, const Metadata* metadata);
    static void BreadcrumbMessage(const Breadcrumb& breadcrumb);
    static void Notify(const std::string& log, const std::exception& e);
    static void Notify(const std::exception& e, Severity severity);
    static void Notify(const std::exception& e, const std::string& context);
    static void Notify(const std::exception& e, const std::string& context, const Metadata& metadata);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void UpdatePluginState(Plugin plugin, PluginState newState);

    static std::string BreadcrumbLine(const Breadcrumb& breadcrumb);
    static const char* TypeName(BreadcrumbType type);
    static const char* PluginName(Plugin plugin);
    static const char* StateName(PluginState state);
    static const BitMaskState& bitmaskState() { return State(); }
    static bool staticInitialized() { return started; }
    // Back to "never started" for a fresh run of the game in the same process (tests, reload).
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ManagerErrors);

    void Initialize(std::function<void()> onInitialize) override;
    bool initialized() const override { return started; }
    void SetInitialized(bool) override {}

private:
    static BitMaskState& State();
    static void Register(Plugin plugin);
    static void PublishBitmask(const std::string* message);
    static void RecordNonFatal(const std::exception& e);
    void UpdateCountry(std::string country);
    void UpdateAplitudeName();

    static inline bool initializing = false;
    static inline bool started = false;
};
