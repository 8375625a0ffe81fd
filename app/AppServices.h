// What the game executable builds once for a run, in the order the run needs it: the engine, the platform
// services the game host lends the game (crash reports, preferences, files, HTTP, links, the share sheet, ads,
// analytics, the store, games services, the device, culture, translations, asset packs, remote configuration),
// then the devices, the engine's systems and the content, and last the script. Built once the display is open
// and the data folder exists; torn down in the reverse order, so the game host lets go of the services before
// they go, and the engine goes last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AppOptions.h"

class AnalyticsCollector;
class AppAnalytics;
class ProductAnalytics;
class AssetPackStore;
class CrashReporter;
class CultureSettings;
class Device;
class Engine;
class FileSystem;
class GameHostScope;
class HeadlessScriptedInput;
class HttpClient;
class LinkOpener;
class AdsNetwork;
class LocalGamesServices;
class LocalShareSheet;
class LocalisationPackage;
class Prefs;
class ProtectedPrefs;
class PurchaseStore;
class OnlineServices;
class ReceiptServer;
class RemoteConfigClient;
class ScriptRunner;
struct AppBackends;
struct LocalDefaultTextsLoad;
struct TextRead;

class DeepLinks;
class DesktopNotifications;
class NetObjects;
class OnlineMatch;
class OnlinePlay;
class PushClient;
class PushMessaging;

class AppServices {
public:
    AppServices(AppOptions options, const std::vector<std::string>& commandLine);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // The one choice of devices (the window's, or headless the null renderer and scripted input), then the
    // engine's systems and the content. False, with the reason, when the window's renderer cannot start.
    bool Install(AppBackends& backends, std::string& whyNot);
    // Loads the first scene and runs the game until it ends; the process's exit code.
    int Run(AppBackends& backends, const TextRead& script);

private:
    // The script's taps still waiting when the run ends are reported; returns the run's exit code.
    int ReportScriptEnd(int exitCode);
    // Lends the games services to the leaderboards and the social controller while it lives.
    struct GamesServicesLoan;

    // The steps of building, in order.
    void BuildFilesAndNetwork();
    void BuildStores();
    void BuildAdsNetwork();
    void BuildDeviceServices();
    void AttachGameHost();
    void LetTheCloudUploadFinish();
    void BuildOnlineServices();

    const AppOptions options;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<CrashReporter> crashReporter;
    std::unique_ptr<FileSystem> files;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<ProtectedPrefs> protectedPrefs;
    std::unique_ptr<LinkOpener> links;
    std::unique_ptr<LocalShareSheet> share;
    std::unique_ptr<AdsNetwork> ads;
    std::unique_ptr<AnalyticsCollector> analyticsCollector;   // before the clients that post to it
    std::unique_ptr<AppAnalytics> appAnalytics;
    std::unique_ptr<ProductAnalytics> productAnalytics;
    std::unique_ptr<OnlineServices> onlineServices;
    std::unique_ptr<PurchaseStore> purchases;
    std::unique_ptr<ReceiptServer> receiptServer;
    std::unique_ptr<LocalGamesServices> gamesServices;
    std::unique_ptr<DeepLinks> deepLinks;
    std::unique_ptr<PushMessaging> push;
    std::unique_ptr<DesktopNotifications> desktopNotifications;   // windowed runs; before the client that shows on it
    std::unique_ptr<PushClient> pushClient;   // after push: it hands messages to it until it stops
    std::unique_ptr<GamesServicesLoan> gamesServicesLoan;
    std::unique_ptr<Device> device;
    std::unique_ptr<CultureSettings> culture;
    std::unique_ptr<LocalisationPackage> localisation;
    std::unique_ptr<AssetPackStore> assetPacks;
    std::unique_ptr<RemoteConfigClient> remoteConfig;
    // The online services and the client's networked-object layer; the match client reaches them while they live.
    std::unique_ptr<OnlineMatch> onlineMatch;
    std::unique_ptr<NetObjects> onlineLayer;
    OnlinePlay* onlinePlay = nullptr;   // owned by the engine
    std::unique_ptr<LocalDefaultTextsLoad> remoteConfigTexts;
    std::unique_ptr<GameHostScope> host;
    std::unique_ptr<HeadlessScriptedInput> scriptedInput;
    std::unique_ptr<ScriptRunner> script;
};
