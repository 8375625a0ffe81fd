/*
 * Feeds the crash reporter with breadcrumbs, non-fatal exceptions and custom keys, and keeps a
 * state for each registered plugin. Initialize registers the plugins, sets started and then
 * reports its own readiness. From then on UpdatePluginState changes a state and PublishBitmask
 * sends the states together as one hexadecimal key, with a breadcrumb telling what changed.
 * Without a crash reporter the messages are dropped, but the states are still tracked.
 */
#include "frame/ManagerErrors.h"

#include <cstdio>

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/GameHost.h"
#include "frame/analytics/IPLocationUtil.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/crash_reporter.h"
#include "platform/type_name.h"

namespace {
// The plugins registered at start-up. One left out here has its updates ignored by
// UpdatePluginState unless Register is called for it.
constexpr ManagerErrors::Plugin kAllPlugins[] = {
    ManagerErrors::Plugin::InternetConnection, ManagerErrors::Plugin::ManagerErrors, ManagerErrors::Plugin::InApps,
    ManagerErrors::Plugin::Reserved, ManagerErrors::Plugin::Cloud, ManagerErrors::Plugin::Crashlytics,
    ManagerErrors::Plugin::ManagerAnalytics, ManagerErrors::Plugin::Admob};

std::string ExceptionText(const std::exception& e)
{
    return TypeNameOf(e) + ": " + e.what();
}
}  // namespace

ManagerErrors::ManagerErrors()
{
    coppaDependency = true;
}

int ManagerErrors::BitMaskState::Bitmask() const
{
    int mask = 0;
    for (const auto& [plugin, pluginState] : currentStates) {
        // Each plugin owns two bits, starting at twice its number, so a state's value must stay
        // within 0 to 3 or it spills into the next plugin's bits. State 2 for plugin 3 adds 2 << 6
        // = 128, which Text prints as "80".
        mask |= static_cast<int>(pluginState) << (2 * static_cast<int>(plugin));
    }
    return mask;
}

std::string ManagerErrors::BitMaskState::Text() const
{
    // Room enough: a 32-bit mask needs at most eight hexadecimal digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(Bitmask()));
    return text;
}

ManagerErrors::BitMaskState& ManagerErrors::State()
{
    static BitMaskState state;
    return state;
}

const char* ManagerErrors::TypeName(BreadcrumbType type)
{
    switch (type) {
    case BreadcrumbType::Navigation: return "Navigation";
    case BreadcrumbType::Request: return "Request";
    case BreadcrumbType::Process: return "Process";
    case BreadcrumbType::Log: return "Log";
    case BreadcrumbType::User: return "User";
    case BreadcrumbType::State: return "State";
    case BreadcrumbType::Error: return "Error";
    case BreadcrumbType::Manual: return "Manual";
    }
    // Reached only by a value outside the enum, which counts as Manual.
    return "Manual";
}

const char* ManagerErrors::PluginName(Plugin plugin)
{
    switch (plugin) {
    case Plugin::InternetConnection: return "InternetConnection";
    case Plugin::ManagerErrors: return "ManagerErrors";
    case Plugin::InApps: return "InApps";
    case Plugin::Reserved: return "3";
    case Plugin::Cloud: return "Cloud";
    case Plugin::Crashlytics: return "Crashlytics";
    case Plugin::ManagerAnalytics: return "ManagerAnalytics";
    case Plugin::Admob: return "Admob";
    }
    return "";
}

const char* ManagerErrors::StateName(PluginState pluginState)
{
    switch (pluginState) {
    case PluginState::NOT_SET: return "NOT_SET";
    case PluginState::INITIALIZING: return "INITIALIZING";
    case PluginState::READY: return "READY";
    case PluginState::NOT_INITIALIZED: return "NOT_INITIALIZED";
    }
    return "";
}

std::string ManagerErrors::BreadcrumbLine(const Breadcrumb& breadcrumb)
{
    std::string line = std::string(TypeName(breadcrumb.Type)) + " " + breadcrumb.Name;
    // Metadata follows the title line, one tab-separated pair to a line: "State Bitmask state
    // changed", then "Bitmask", a tab and the value.
    for (const auto& [key, value] : breadcrumb.metadata) line += "\n" + key + "\t" + value;
    return line;
}

void ManagerErrors::BreadcrumbMessage(const std::string& log)
{
    if (CrashReporter* reporter = GameHost::crashReporter()) reporter->Log(log);
}

void ManagerErrors::BreadcrumbMessage(const std::string& message, BreadcrumbType type, const Metadata* metadata)
{
    Breadcrumb breadcrumb{message, type};
    if (metadata) {
        breadcrumb.metadata = *metadata;
        breadcrumb.hasMetadata = true;
    }
    BreadcrumbMessage(breadcrumb);
}

void ManagerErrors::BreadcrumbMessage(const Breadcrumb& breadcrumb)
{
    if (CrashReporter* reporter = GameHost::crashReporter()) reporter->Breadcrumb(BreadcrumbLine(breadcrumb));
}

void ManagerErrors::Notify(const std::string& log, const std::exception& e)
{
    // This overload leaves a breadcrumb only; the ones taking the exception first record a
    // non-fatal error.
    BreadcrumbMessage(log + " " + ExceptionText(e));
}

void ManagerErrors::Notify(const std::exception& e, Severity)
{
    RecordNonFatal(e);
}

void ManagerErrors::Notify(const std::exception& e, const std::string&)
{
    RecordNonFatal(e);
}

void ManagerErrors::Notify(const std::exception& e, const std::string&, const Metadata&)
{
    RecordNonFatal(e);
}

void ManagerErrors::RecordNonFatal(const std::exception& e)
{
    // The type name and what() are all that reaches the report; the extra arguments of the Notify
    // overloads are not passed on.
    if (CrashReporter* reporter = GameHost::crashReporter()) reporter->RecordNonFatal(TypeNameOf(e), e.what(), "");
}

void ManagerErrors::SetCustomKey(const std::string& key, const std::string& value)
{
    // An empty value is dropped, so a key once set cannot be blanked through here.
    if (key.empty() || value.empty()) return;
    if (CrashReporter* reporter = GameHost::crashReporter()) reporter->SetCustomKey(key, value);
}

void ManagerErrors::UpdatePluginState(Plugin plugin, PluginState newState)
{
    // Updates before Initialize has registered the plugins are ignored.
    if (!started) return;
    auto& states = State().currentStates;
    const auto entry = states.find(plugin);
    if (entry == states.end()) return;
    // Built before the entry is overwritten, while the old state can still be read.
    const std::string message = std::string("Updating ") + PluginName(plugin) + " from " + StateName(entry->second) +
                                " to " + StateName(newState);
    entry->second = newState;
    PublishBitmask(&message);
}

void ManagerErrors::Register(Plugin plugin)
{
    auto& states = State().currentStates;
    // Registering again keeps the current state rather than resetting it to NOT_SET.
    if (states.contains(plugin)) return;
    states[plugin] = PluginState::NOT_SET;
    PublishBitmask(nullptr);
}

void ManagerErrors::PublishBitmask(const std::string* message)
{
    const std::string text = State().Text();
    SetCustomKey("plugin_bitmask", text);
    if (DeliveryLoader* loader = DeliveryLoader::instance()) SetCustomKey("hd_status_code", loader->GetDeliveryHDStatusCode());
    // Register passes null: the keys are refreshed but no breadcrumb is left.
    if (!message) return;
    const Metadata metadata{{"Bitmask", text + " " + *message}};
    BreadcrumbMessage("Bitmask state changed", BreadcrumbType::State, &metadata);
}

void ManagerErrors::ResetForNewRun()
{
    initializing = false;
    started = false;
    State().currentStates.clear();
}

void ManagerErrors::Initialize(std::function<void()> onInitialize)
{
    // The flag stays set when this method ends, so a second call returns here without running its
    // onInitialize.
    if (initializing) return;
    initializing = true;
    IPLocationUtil::OnIPLocated.Remove(this, &ManagerErrors::UpdateCountry);
    IPLocationUtil::OnIPLocated.Add(this, &ManagerErrors::UpdateCountry);
    ManagerAnalytics::OnAmplitudeReady.Remove(this, &ManagerErrors::UpdateAplitudeName);
    ManagerAnalytics::OnAmplitudeReady.Add(this, &ManagerErrors::UpdateAplitudeName);
    if (!started) {
        for (Plugin plugin : kAllPlugins) Register(plugin);
        // Must precede the next call, which UpdatePluginState would otherwise ignore.
        started = true;
        UpdatePluginState(Plugin::ManagerErrors, PluginState::READY);
    }
    state = PluginState::READY;
    started = true;
    if (onInitialize) onInitialize();
}

void ManagerErrors::UpdateCountry(std::string country)
{
    // Only the first reported country is used, and an empty one also ends the wait.
    IPLocationUtil::OnIPLocated.Remove(this, &ManagerErrors::UpdateCountry);
    if (!country.empty()) SetCustomKey("Country", country);
}

void ManagerErrors::UpdateAplitudeName()
{
    // Unlike the country, this stays subscribed, so a later OnAmplitudeReady overwrites the id; an
    // empty id is dropped by SetCustomKey.
    SetCustomKey("AmplitudeUser", ManagerAnalytics::DeviceId());
}
