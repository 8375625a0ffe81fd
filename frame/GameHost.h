// The platform objects that the game's static code reaches: the engine and the service stand-ins. The app (or
// a test fixture) builds them and attaches them once; nothing in the game creates them. Static managers ask
// here instead of holding their own pointers, so a test can swap a whole set with one GameHostScope.
#pragma once

#include <cassert>

#include "platform/analytics.h"

class AdsNetwork;
class AssetPackStore;
class Engine;
class CrashReporter;
class CultureSettings;
class Device;
class FileSystem;
class HttpClient;
class LinkOpener;
class LocalisationPackage;
class Prefs;
class ProtectedPrefs;
class RemoteConfigService;
class ShareSheet;
class PurchaseStore;
class OnlineServices;
class ReceiptServer;
struct LocalDefaultTextsLoad;

struct GameHostParts {
    Engine* engine = nullptr;
    CrashReporter* crashReporter = nullptr;
    Prefs* prefs = nullptr;              // the plain preference store
    FileSystem* files = nullptr;         // the app's folders under the data directory
    HttpClient* http = nullptr;
    CultureSettings* culture = nullptr;  // the culture the game runs in
    LocalisationPackage* localisation = nullptr;   // the translation tables
    Device* device = nullptr;            // the machine's facts and its network state
    RemoteConfigService* remoteConfig = nullptr;   // the remote-configuration service client
    const LocalDefaultTextsLoad* remoteConfigTexts = nullptr;   // the configuration's local default texts
    ProtectedPrefs* protectedPrefs = nullptr;      // the enciphered preference store (the consent flag, ...)
    LinkOpener* links = nullptr;                   // opens links in the system browser
    AdsNetwork* ads = nullptr;                     // the ads network the ads facade shows from
    ShareSheet* share = nullptr;                   // the system share sheet
    AssetPackStore* assetPacks = nullptr;          // the asset-pack delivery the pack loader fetches from
    AnalyticsServices analytics;                   // where the analytics hub sends its events
    PurchaseStore* purchases = nullptr;            // the platform's in-app purchase store
    OnlineServices* onlineServices = nullptr;      // the online services' initialiser
    ReceiptServer* receiptServer = nullptr;        // checks purchase receipts; none: the store's own check
};

class GameHost {
public:
    static void Attach(const GameHostParts& parts) { current = parts; }
    static void Detach() { current = {}; }
    static bool attached() { return current.engine != nullptr; }

    static Engine& engine()
    {
        assert(current.engine && "no engine attached to the game host");
        return *current.engine;
    }
    static Engine* TryEngine() { return current.engine; }
    static CrashReporter* crashReporter() { return current.crashReporter; }
    static Prefs* prefs() { return current.prefs; }
    static FileSystem* files() { return current.files; }
    static HttpClient* http() { return current.http; }
    static CultureSettings* culture() { return current.culture; }
    static LocalisationPackage* localisation() { return current.localisation; }
    static Device* device() { return current.device; }
    static RemoteConfigService* remoteConfig() { return current.remoteConfig; }
    static const LocalDefaultTextsLoad* remoteConfigTexts() { return current.remoteConfigTexts; }
    static ProtectedPrefs* protectedPrefs() { return current.protectedPrefs; }
    static LinkOpener* links() { return current.links; }
    static AdsNetwork* ads() { return current.ads; }
    static ShareSheet* share() { return current.share; }
    static AssetPackStore* assetPacks() { return current.assetPacks; }
    static AnalyticsServices analytics() { return current.analytics; }
    static PurchaseStore* purchases() { return current.purchases; }
    static OnlineServices* onlineServices() { return current.onlineServices; }
    static ReceiptServer* receiptServer() { return current.receiptServer; }
    static const GameHostParts& parts() { return current; }

private:
    static inline GameHostParts current;
};

// Attaches a set of parts for its lifetime and restores the previous set afterwards.
class GameHostScope {
public:
    explicit GameHostScope(const GameHostParts& parts) : previous(GameHost::parts()) { GameHost::Attach(parts); }
    ~GameHostScope() { GameHost::Attach(previous); }
    GameHostScope(const GameHostScope&) = delete;
    GameHostScope& operator=(const GameHostScope&) = delete;

private:
    GameHostParts previous;
};
